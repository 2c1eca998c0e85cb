#pragma once
// The only gateway to the saved data: static operations over the engine's key-value store,
// without any state of their own. Every read and every write goes to the store at the moment of
// use; nothing is cached, so two screens never disagree about a value.
//
// Encodings (the keys are LocalDataType names, see LocalDataType.h):
//   int       an int.
//   bool      the int 1 (true) or 0 (false); absent gives the caller's default, 1 gives true,
//             any other stored value gives false.
//   text      a text.
//   long      64 bits as decimal text; absent reads as 0.
//   int list  decimal numbers joined by "|" ("3|12|7"); an empty list is stored by deleting the
//             key, and an absent key reads as an empty list.
//
// A long or int-list text that is not made of decimal numbers cannot come from the game. When
// one is found anyway (a damaged or hand-edited save), the read logs a warning naming the key
// and answers the default (0, or an empty list); the stored text is left as it is, so nothing
// is lost that a later look could recover.
//
// A write the store cannot commit (a full disk, a folder gone read-only) is logged with its key,
// once until writes work again, and the game goes on with what it shows: the player loses that
// change, never the game.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/E_InventoryType.h"
#include "game/data/LocalDataType.h"

namespace rr {

class LocalDataManager {
public:
    LocalDataManager() = delete;

    // --- generic access ----------------------------------------------------------------------
    // Int values under a key given as text (the keys made of a name and an id, LocalDataKey).
    static void SetLocalData(std::string_view key, int value);
    static int GetLocalData(std::string_view key, int defaultValue);

    static void SetLocalData(LocalDataType type, int value);
    static int GetLocalData(LocalDataType type, int defaultValue);

    static void SetLocalData(LocalDataType type, bool value);
    static bool GetLocalData(LocalDataType type, bool defaultValue);

    static void SetLocalData(LocalDataType type, std::string_view value);
    static std::string GetLocalData(LocalDataType type, std::string_view defaultValue);
    // A string literal would otherwise pick the bool overloads (pointer to bool is a standard
    // conversion and beats the conversion to string_view): GetLocalData(PlayerName, "Player")
    // would quietly read a bool.
    static void SetLocalData(LocalDataType type, const char* value) {
        SetLocalData(type, std::string_view(value));
    }
    static std::string GetLocalData(LocalDataType type, const char* defaultValue) {
        return GetLocalData(type, std::string_view(defaultValue));
    }

    static int64_t GetLocalDataLong(LocalDataType type);
    static void SetLocalDataLong(LocalDataType type, int64_t value);

    static void SetIntArray(LocalDataType type, const std::vector<int>& values);
    static std::vector<int> GetIntArray(LocalDataType type);

    // --- the host bridge ---------------------------------------------------------------------
    // The bridge (game/platform) sits below the saved data, so what it needs of it is handed over
    // here, once at boot and before the host can report anything: a purchase credits Money
    // (AddMoney), and the audio manager reads the Sound setting (isSound).
    static void ConnectPlatform();
    // Adds to Money, saturating: an int that wrapped would turn a rich player's diamonds negative.
    static void AddMoney(int amount);

    // --- settings and first launch -------------------------------------------------------------
    static bool isSound();      // Sound, default true
    static bool isVibrating();  // Vibrating, default true
    // Marks the first launch done and seeds the simulated ranking: IsFirst = 1, RankFirst drawn
    // from 9900 to 9999, RankTime = local ticks / six hours, RankNameIndex drawn from 0 to 1999.
    static void SetLogin();

    // --- inventory -----------------------------------------------------------------------------
    static bool IsHaveInventory(E_InventoryType type, int index);
    // Marks the item owned and reports it to analytics; with `addNew` also lists it as new.
    static void SetInventoryFlag(E_InventoryType type, int index, bool addNew);
    static int GetInventoryId(E_InventoryType type);
    static void SetInventoryId(E_InventoryType type, int index);

    // The new-item lists (NewBall, NewScene, NewRole). Adding an id already there adds it again;
    // removing takes the first occurrence away.
    static void AddNewInventory(LocalDataType list, int id);
    static void RemoveNewInventory(LocalDataType list, int id);
    static bool IsNewInventory(LocalDataType list, int id);
    static bool IsNewInventory(E_InventoryType type, int id);
    static void RemoveNewInventory(E_InventoryType type, int id);

    // --- the encodings, as pure functions (no store): for the accessors above and the fuzzer --
    // A decimal int: an optional '-' and at least one digit, nothing else, within 32 bits.
    static std::optional<int> DecodeInt(std::string_view text);
    static std::optional<int64_t> DecodeLong(std::string_view text);
    static std::string EncodeLong(int64_t value);
    // Pieces split at every "|", each a decimal int; "", "1||2", "|1" and "1|" fail.
    static std::optional<std::vector<int>> DecodeIntArray(std::string_view text);
    static std::string EncodeIntArray(std::span<const int> values);
    // `stored` is the int read with -1 as the default (the value an absent key gives).
    static bool DecodeBool(int stored, bool defaultValue);

    static LocalDataType FlagOf(E_InventoryType type);     // RoleFlag, SceneFlag, BallFlag
    static LocalDataType IdOf(E_InventoryType type);       // RoleId, SceneId, BallId
    static LocalDataType NewListOf(E_InventoryType type);  // NewRole, NewScene, NewBall
};

}  // namespace rr
