#pragma once
// Stage sources that the engine's own shaders are made of, for a game's shaders to build on. Each
// is a body for ShaderPassDesc: the shared header (engine/render/ShaderHeader.h: the Frame block,
// attributes, skinning, lighting and fog helpers) goes in front of it when it is compiled.
#include <string>

namespace rr::ShaderStages {

// Meshes lit per vertex (GentleLight; define UNLIT for the vertex colour as it is), with the fog
// amount per vertex: the fewest values to interpolate. Hands vUV, vColor and vFog on.
// (Fog on one huge triangle is approximate: a fogged floor should be split.)
const char* VertexLitVertex();
// What a fragment stage after VertexLitVertex reads: vUV, vColor, vFog, _MainTex and _Color.
const char* VertexLitInputs();
// The texture times "_Color" times the vertex colour, fogged, opaque: "Unlit/Texture"'s fragment.
std::string VertexLitFragment();

}  // namespace rr::ShaderStages
