/*
 * Builds tweens that read a value through a getter and write it back through a setter. The public
 * functions differ in how they reach the value, a named material property or a renderer's colour
 * field, and two templates turn colour access into a tween of the whole colour or of its alpha.
 * The lambdas hold raw pointers, so each tween also names its object as target, which ties it to
 * that object's life.
 */
#include "engine/render/RenderTweens.h"

namespace engine {
namespace {
// Tweens a colour member of a component or a colour reached through accessors.
template <class Get, class Set>
Tween ColorTween(const Object& target, Get get, Set set, engine::Color end, float seconds) {
    return Tween::To(get, set, end, seconds).SetTarget(&target);
}
// The setter reads the colour afresh at each step and replaces only the alpha, so a change of red,
// green or blue made during the fade is kept.
template <class Get, class Set>
Tween AlphaTween(const Object& target, Get get, Set set, float endAlpha, float seconds) {
    return Tween::To([get] { return get().a; }, [get, set](float a) { set(get().WithAlpha(a)); }, endAlpha,
                     seconds)
        .SetTarget(&target);
}
}  // namespace

// The property name is captured by value because the tween outlives this call. The type is written
// engine::Color since plain Color names the member function here.
Tween RenderTweens::Color(Material& m, std::string property, engine::Color end, float seconds) {
    Material* mp = &m;
    return ColorTween(
        m, [mp, property] { return mp->GetColor(property); },
        [mp, property](engine::Color c) { mp->SetColor(property, c); }, end, seconds);
}

Tween RenderTweens::Fade(Material& m, std::string property, float endAlpha, float seconds) {
    Material* mp = &m;
    return AlphaTween(
        m, [mp, property] { return mp->GetColor(property); },
        [mp, property](engine::Color c) { mp->SetColor(property, c); }, endAlpha, seconds);
}

Tween RenderTweens::Float(Material& m, std::string property, float end, float seconds) {
    Material* mp = &m;
    return Tween::To([mp, property] { return mp->GetFloat(property); },
                     [mp, property](float v) { mp->SetFloat(property, v); }, end, seconds)
        .SetTarget(&m);
}

// Writes the renderer's own field, so other renderers sharing its material keep their look.
Tween RenderTweens::Color(SpriteRenderer& s, engine::Color end, float seconds) {
    SpriteRenderer* p = &s;
    return ColorTween(
        s, [p] { return p->color; }, [p](engine::Color c) { p->color = c; }, end, seconds);
}

Tween RenderTweens::Fade(SpriteRenderer& s, float endAlpha, float seconds) {
    SpriteRenderer* p = &s;
    return AlphaTween(
        s, [p] { return p->color; }, [p](engine::Color c) { p->color = c; }, endAlpha, seconds);
}

Tween RenderTweens::Color(TextRenderer& t, engine::Color end, float seconds) {
    TextRenderer* p = &t;
    return ColorTween(
        t, [p] { return p->color; }, [p](engine::Color c) { p->color = c; }, end, seconds);
}

Tween RenderTweens::Fade(TextRenderer& t, float endAlpha, float seconds) {
    TextRenderer* p = &t;
    return AlphaTween(
        t, [p] { return p->color; }, [p](engine::Color c) { p->color = c; }, endAlpha, seconds);
}

}  // namespace engine
