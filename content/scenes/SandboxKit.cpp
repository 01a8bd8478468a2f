/*
 * Saves the sandbox scenes from repeating the setup of outlined materials, mesh objects and a
 * caption. A scene makes a material first and passes it to as many objects as should share it.
 */
#include "content/scenes/SandboxKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::sandbox {
using namespace engine;

MaterialPtr Toon(const char* name, Color fill) {
    auto m = Material::Create(name);
    m->SetColor(Material::kColor, fill);
    m->SetColor(Material::kOutlineColor, Color(0.1f, 0.1f, 0.12f));
    return m;
}

GameObject& Primitive(Scene& scene, const char* name, PrimitiveMesh mesh, const MaterialPtr& material, Vector3 at,
                      Vector3 scale) {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetPosition(at);
    go.transform().SetLocalScale(scale);
    auto& r = go.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    // The material is shared, not copied for this object, so recolouring it later shows on all
    // objects that were given it.
    r.SetSharedMaterial(material);
    return go;
}

Text& Caption(const std::string& text) {
    Canvas& canvas = Canvas::Create("CaptionCanvas");
    RectTransform& rt = RectTransform::Create("caption", canvas.GetComponent<RectTransform>());
    // Anchored to the middle of the top edge, 60 units below it.
    rt.anchorMin = rt.anchorMax = {0.5f, 1};
    rt.anchoredPosition = {0, -60};
    rt.sizeDelta = {1000, 80};
    Text& label = rt.gameObject().AddComponent<Text>();
    label.fontSize = 36;
    label.text = text;
    return label;
}

}  // namespace content::sandbox
