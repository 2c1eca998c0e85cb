#pragma once
// The "new item" banner the shell shows whenever something is unlocked (a statistic reached, a
// random ball won): the item kind's picture under a closed lock, which opens after a second; a
// second later the banner goes. It counts real time, so it plays out over a slowed or stopped
// game as well; between showings it is switched off and costs nothing.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/data/E_InventoryType.h"

namespace rr {

class UILabel;

class UnlockItem : public Component {
public:
    // --- set by the template ----------------------------------------------------------------
    ObjectHandle lockObj, unlockObj;       // the closed and the open look
    Handle<UILabel> labelName;             // the title
    std::array<ObjectHandle, 3> texObj{};  // one picture per item kind (Role, Scene, Ball)
    ObjectHandle banner;                   // what shows and hides (the component's own object if unset)

    bool isShow = false;  // on screen
    bool isHide = false;  // the lock has opened: the next deadline hides the banner
    double fTime = 0.0;   // the next deadline, in real time since start-up

    void Awake() override;
    void Update() override;
    void Show(E_InventoryType type);
    static const char* TitleOf(E_InventoryType type);

private:
    GameObject* Banner() const;
};

}  // namespace rr
