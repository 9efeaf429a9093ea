// The template readers of the engine's 2D UI: the rectangle and every element kind.
#include "platform/ui_template_readers.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/animation_player.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/particle_effect.h"
#include "platform/rect_transform.h"
#include "platform/scroll_area.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "platform/vertical_layout.h"
#include "platform/visual.h"

namespace Engine {

namespace {

// Upper bound for the ranged fields that have only a lower limit, so that they can go through the
// same range readers as the rest.
constexpr float kMax = std::numeric_limits<float>::max();

// Presence test given to the registry with each reader and kind. It captures nothing and takes
// only the node, so each instantiation can be passed as a plain function address.
template <class T>
bool Carries(const SceneObject& node) {
  return node.GetBehaviour<T>() != nullptr;
}

// The fallback's channels go in as r, g, b, a and come back in that order. Callers pass the
// element's present colour, which makes that colour the default for the field.
Color ReadColor(const TemplateFields& f, Color fallback) {
  const auto c = f.Rgba("color", {fallback.r, fallback.g, fallback.b, fallback.a});
  return {c[0], c[1], c[2], c[3]};
}

// A reference to a behaviour of kind T on the target node.
template <class Owner, class T, class Set>
void ReferTo(const TemplateFields& f, std::string_view field, Owner& owner, const char* kind, Set set) {
  // The callback copies `kind` and `set` and captures neither `f` nor `owner`, so it holds no
  // reference to the reader's locals whenever it is run. It gets the owner back as a plain
  // Behaviour, and the cast to Owner below is unchecked.
  f.Reference(field, owner, [kind, set](Behaviour& b, SceneObject& target) {
    T* t = target.GetBehaviour<T>();
    // The returned string is the result: a message such as "has no Camera" when the target lacks
    // the behaviour, in which case the setter is not run.
    if (t == nullptr) return std::string("has no ") + kind;
    set(static_cast<Owner&>(b), *t);
    // An empty string stands for success.
    return std::string();
  });
}

constexpr std::string_view kAlignments[] = {
    "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

}  // namespace

// The names passed to `visit` are views into `text`, so a visitor that keeps one beyond the life
// of the text must copy it.
void ForEachInlineSprite(std::string_view text, const std::function<void(std::string_view)>& visit) {
  constexpr std::string_view kTag = "<sprite name=";
  std::size_t at = 0;
  // `at` moves forward on every pass, first over the tag's opening and then to its closing
  // bracket, so the loop ends.
  while ((at = text.find(kTag, at)) != std::string_view::npos) {
    at += kTag.size();
    const std::size_t end = text.find('>', at);
    // A tag that is never closed ends the scan without a visit; no later tag could be closed
    // either.
    if (end == std::string_view::npos) return;
    std::string_view name = text.substr(at, end - at);
    // The size check comes first so that a name made of one lone quote is not taken as both the
    // opening and the closing one. The name "A" in double quotes has size 3 and is cut to the
    // single character A; quotes that don't match stay part of the name.
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front()) {
      name = name.substr(1, name.size() - 2);
    }
    visit(name);
    // Resumes at the closing bracket, which cannot begin another tag.
    at = end;
  }
}

// A reader adds its behaviour to the node first and then reads the fields, mostly passing the
// behaviour's current value as the default. Changing a default in such a behaviour's class
// therefore also changes what templates without that field get.
void AddUiReaders(TemplateReaders& r) {
  r.Add(
      "rect",
      [](SceneObject& node, const TemplateFields& f) {
        // Gets an existing rectangle instead of adding a second one, because another reader may
        // have made it already: "Image" does so for nativeSize.
        RectTransform& t = node.AddOrGetBehaviour<RectTransform>();
        t.SetAnchorMin(f.Vec2In("anchorMin", t.AnchorMin(), 0.0f, 1.0f));
        t.SetAnchorMax(f.Vec2In("anchorMax", t.AnchorMax(), 0.0f, 1.0f));
        // Pivot, position and size are read without a range, unlike the two anchors, which take 0
        // to 1.
        t.SetPivot(f.Vec2("pivot", t.Pivot()));
        t.SetAnchoredPosition(f.Vec2("position", t.AnchoredPosition()));
        t.SetSizeDelta(f.Vec2("size", t.SizeDelta()));
      },
      &Carries<RectTransform>);
  // These three names come with a presence test but no reader, so they can be asked about but not
  // built from a template. "RectTransform" uses the same test as "rect".
  r.AddKind("RectTransform", &Carries<RectTransform>);
  r.AddKind("Graphic", &Carries<Graphic>);
  r.AddKind("Selectable", &Carries<Selectable>);

  r.Add(
      "Canvas",
      [](SceneObject& node, const TemplateFields& f) {
        Canvas& c = node.AddBehaviour<Canvas>();
        // Choice gives an index into the names, which is cast to the enum. The names must stay in
        // the enum's order, here and in the other Choice calls.
        c.SetMode(static_cast<CanvasMode>(f.Choice("mode", {"Overlay", "Camera", "World"}, static_cast<int>(c.Mode()))));
        c.sortingOrder = f.Int("sortingOrder", c.sortingOrder);
        c.planeDistance = f.FloatIn("planeDistance", c.planeDistance, 0.0f, kMax);
        // The lower bound of 1 rules out a zero or negative reference size.
        c.referenceResolution = f.Vec2In("referenceResolution", c.referenceResolution, 1.0f, kMax);
        c.matchWidthOrHeight = f.FloatIn("matchWidthOrHeight", c.matchWidthOrHeight, 0.0f, 1.0f);
        ReferTo<Canvas, Camera>(f, "camera", c, "Camera", [](Canvas& o, Camera& cam) { o.SetCamera(&cam); });
      },
      &Carries<Canvas>);
  r.Add(
      "Camera",
      [](SceneObject& node, const TemplateFields& f) {
        Camera& c = node.AddBehaviour<Camera>();
        // The default is the literal index 0, "Perspective", and not the camera's current value.
        c.projection = static_cast<Projection>(f.Choice("projection", {"Perspective", "Orthographic"}, 0));
        // The range stays clear of 0 and 180 degrees, where the tangent of the half angle becomes
        // zero or unbounded.
        c.fieldOfView = f.FloatIn("fieldOfView", c.fieldOfView, 1.0f, 179.0f);
        c.nearClip = f.FloatIn("near", c.nearClip, 0.0f, kMax);
        c.farClip = f.FloatIn("far", c.farClip, 0.0f, kMax);
        // Without the field the setter is not called at all, so the 5.0 passed as a default does
        // not replace the camera's own size.
        if (f.Has("size")) c.SetOrthographicSize(f.FloatIn("size", 5.0f, 0.0f, kMax));
      },
      &Carries<Camera>);
  r.Add(
      "Image",
      [](SceneObject& node, const TemplateFields& f) {
        Image& i = node.AddBehaviour<Image>();
        // Filled in by f.Sprite together with the returned name, then handed on to SetSprite.
        Vector2 size{};
        const std::string sprite = f.Sprite("sprite", &size);
        // With no sprite name the image keeps the state it was added with.
        if (!sprite.empty()) i.SetSprite(sprite, size);
        i.color = ReadColor(f, i.color);
        i.raycastTarget = f.Bool("raycastTarget", i.raycastTarget);
        i.type = static_cast<ImageType>(f.Choice("imageType", {"Simple", "Filled"}, 0));
        i.fillMethod = static_cast<FillMethod>(f.Choice("fillMethod", {"Horizontal", "Vertical"}, 0));
        i.fillOrigin = f.IntIn("fillOrigin", i.fillOrigin, 0, 1);
        i.SetFillAmount(f.FloatIn("fillAmount", i.FillAmount(), 0.0f, 1.0f));
        // Comes after SetSprite, so the sprite and its size are already in place, and makes sure
        // of a rectangle before asking for the native size.
        if (f.Bool("nativeSize", false)) {
          node.AddOrGetBehaviour<RectTransform>();
          i.SetNativeSize();
        }
      },
      &Carries<Image>);
  r.Add(
      "Label",
      [](SceneObject& node, const TemplateFields& f) {
        Label& l = node.AddBehaviour<Label>();
        l.text = f.String("text");
        // Sprite names inside the text are checked as part of the "text" field. Capturing `f` by
        // reference is fine because the visits finish before the call returns.
        ForEachInlineSprite(l.text, [&f](std::string_view name) { f.CheckSprite("text", name); });
        l.color = ReadColor(f, l.color);
        l.fontSize = f.FloatIn("fontSize", l.fontSize, 1.0f, kMax);
        l.alignment = static_cast<TextAlignment>(f.Choice("alignment", kAlignments, static_cast<int>(l.alignment)));
        l.raycastTarget = f.Bool("raycastTarget", l.raycastTarget);
      },
      &Carries<Label>);
  r.Add(
      "Button",
      [](SceneObject& node, const TemplateFields& f) {
        Button& b = node.AddBehaviour<Button>();
        b.SetInteractable(f.Bool("interactable", true));
        // The graphic may sit on another node; ReferTo looks it up on the target and stores it as
        // a BehaviourRef.
        ReferTo<Button, Graphic>(f, "targetGraphic", b, "Graphic",
                                 [](Button& o, Graphic& g) { o.targetGraphic = BehaviourRef<Graphic>(&g); });
      },
      &Carries<Button>);
  r.Add(
      "Toggle",
      [](SceneObject& node, const TemplateFields& f) {
        Toggle& t = node.AddBehaviour<Toggle>();
        // Both starting values are literals here, so a toggle without these fields is interactable
        // and off.
        t.SetInteractable(f.Bool("interactable", true));
        t.SetIsOn(f.Bool("isOn", false), false);
        ReferTo<Toggle, Graphic>(f, "targetGraphic", t, "Graphic",
                                 [](Toggle& o, Graphic& g) { o.targetGraphic = BehaviourRef<Graphic>(&g); });
        // Separate from targetGraphic above: this one goes through SetGraphic, while the other is
        // assigned to a member.
        ReferTo<Toggle, Graphic>(f, "graphic", t, "Graphic", [](Toggle& o, Graphic& g) { o.SetGraphic(&g); });
        ReferTo<Toggle, ToggleGroup>(f, "group", t, "ToggleGroup", [](Toggle& o, ToggleGroup& g) { o.SetGroup(&g); });
      },
      &Carries<Toggle>);
  r.Add(
      "ToggleGroup",
      [](SceneObject& node, const TemplateFields& f) {
        ToggleGroup& g = node.AddBehaviour<ToggleGroup>();
        g.allowSwitchOff = f.Bool("allowSwitchOff", g.allowSwitchOff);
      },
      &Carries<ToggleGroup>);
  r.Add(
      "CanvasGroup",
      [](SceneObject& node, const TemplateFields& f) {
        CanvasGroup& g = node.AddBehaviour<CanvasGroup>();
        g.alpha = f.FloatIn("alpha", g.alpha, 0.0f, 1.0f);
        g.interactable = f.Bool("interactable", g.interactable);
        g.blocksRaycasts = f.Bool("blocksRaycasts", g.blocksRaycasts);
      },
      &Carries<CanvasGroup>);
  // Has no fields to read, so the parameter is left unnamed; being present is the whole setting.
  r.Add(
      "ViewportMask", [](SceneObject& node, const TemplateFields&) { node.AddBehaviour<ViewportMask>(); },
      &Carries<ViewportMask>);
  r.Add(
      "ScrollArea",
      [](SceneObject& node, const TemplateFields& f) {
        ScrollArea& s = node.AddBehaviour<ScrollArea>();
        // The default index 1 is "Elastic".
        s.movement = static_cast<ScrollMovement>(f.Choice("movement", {"Unrestricted", "Elastic", "Clamped"}, 1));
        s.elasticity = f.FloatIn("elasticity", s.elasticity, 0.0f, kMax);
        s.inertia = f.Bool("inertia", s.inertia);
        s.decelerationRate = f.FloatIn("decelerationRate", s.decelerationRate, 0.0f, 1.0f);
        s.scrollSensitivity = f.Float("scrollSensitivity", s.scrollSensitivity);
        // The kind is given as "rect", the name templates use for a RectTransform, so a failed
        // reference reads "has no rect".
        ReferTo<ScrollArea, RectTransform>(f, "viewport", s, "rect",
                                           [](ScrollArea& o, RectTransform& t) { o.viewport = BehaviourRef<RectTransform>(&t); });
        ReferTo<ScrollArea, RectTransform>(f, "content", s, "rect",
                                           [](ScrollArea& o, RectTransform& t) { o.content = BehaviourRef<RectTransform>(&t); });
      },
      &Carries<ScrollArea>);
  r.Add(
      "VerticalLayout",
      [](SceneObject& node, const TemplateFields& f) {
        VerticalLayout& v = node.AddBehaviour<VerticalLayout>();
        // The four numbers run left, right, top, bottom, both in the default and when read back:
        // 8, 8, 4, 6 gives a top of 4 and a bottom of 6.
        const auto p = f.Vec4("padding", {v.padding.left, v.padding.right, v.padding.top, v.padding.bottom});
        v.padding = {p[0], p[1], p[2], p[3]};
        v.spacing = f.Float("spacing", v.spacing);
        v.childAlignment = static_cast<TextAlignment>(f.Choice("childAlignment", kAlignments, static_cast<int>(v.childAlignment)));
        v.controlChildWidth = f.Bool("controlChildWidth", v.controlChildWidth);
        v.fitHeight = f.Bool("fitHeight", v.fitHeight);
      },
      &Carries<VerticalLayout>);
}

// Most readers here only copy fields. The AnimationPlayer reader also checks its lists against one
// another, which makes the order of its reads matter.
void AddSceneReaders(TemplateReaders& r) {
  r.Add(
      "AudioSource",
      [](SceneObject& node, const TemplateFields& f) {
        AudioSource& a = node.AddBehaviour<AudioSource>();
        // Set by f.Clip along with the returned name, and stored in the AudioClip.
        float length = 0;
        const std::string clip = f.Clip("clip", &length);
        if (!clip.empty()) a.SetClip(std::make_shared<const AudioClip>(clip, length));
        a.loop = f.Bool("loop", a.loop);
      },
      &Carries<AudioSource>);
  r.Add(
      "AnimationPlayer",
      [](SceneObject& node, const TemplateFields& f) {
        AnimationPlayer& a = node.AddBehaviour<AnimationPlayer>();
        // States and parameters have to be read before the transitions, which look names up in
        // both lists.
        f.Objects("states", [&](const TemplateFields& s) {
          a.states.push_back({s.String("name"), s.FloatIn("length", 0.0f, 0.0f, 86400.0f), s.Bool("loop", false)});
          // The entry is added first and checked afterwards, through the copy in the list.
          if (a.states.back().name.empty()) s.Fail("name", "a state needs a name");
        });
        f.Objects("parameters", [&](const TemplateFields& p) {
          a.parameters.emplace_back(p.String("name"), p.Bool("value", false));
          if (a.parameters.back().first.empty()) p.Fail("name", "a parameter needs a name");
        });
        f.Objects("transitions", [&](const TemplateFields& t) {
          // The reference returned by emplace_back stays valid for the checks below, since nothing
          // else is added to the list before they end.
          AnimationTransition& tr =
              a.transitions.emplace_back(AnimationTransition{t.String("from"), t.String("to"), t.String("parameter"),
                                                            t.Bool("value", true)});
          // The target is required: unlike the other two names, an empty one gets no exemption
          // from the lookup.
          if (std::none_of(a.states.begin(), a.states.end(), [&](const AnimationState& st) { return st.name == tr.to; }))
            t.Fail("to", "no such state: " + tr.to);
          // An empty "from" skips the lookup, and so does an empty "parameter" below.
          if (!tr.from.empty() && std::none_of(a.states.begin(), a.states.end(),
                                               [&](const AnimationState& st) { return st.name == tr.from; }))
            t.Fail("from", "no such state: " + tr.from);
          if (!tr.parameter.empty() && std::none_of(a.parameters.begin(), a.parameters.end(),
                                                    [&](const auto& pr) { return pr.first == tr.parameter; }))
            t.Fail("parameter", "no such parameter: " + tr.parameter);
        });
        // As with the camera's size, a template without the field leaves the speed untouched.
        if (f.Has("speed")) a.SetSpeed(f.FloatIn("speed", 1.0f, 0.0f, 1000.0f));
      },
      &Carries<AnimationPlayer>);
  r.Add(
      "ParticleEffect",
      [](SceneObject& node, const TemplateFields& f) {
        ParticleEffect& p = node.AddBehaviour<ParticleEffect>();
        // The lower bound keeps the duration above zero.
        p.duration = f.FloatIn("duration", p.duration, 0.001f, 86400.0f);
        p.loop = f.Bool("loop", p.loop);
      },
      &Carries<ParticleEffect>);
  r.Add(
      "Visual",
      [](SceneObject& node, const TemplateFields& f) {
        Visual& v = node.AddBehaviour<Visual>();
        // The names follow VisualShape: "Disc" is index 1, which casts to VisualShape::Disc.
        v.shape = static_cast<VisualShape>(f.Choice("shape", {"Box", "Disc", "Quad"}, 0));
        v.size = f.Vec3("size", v.size);
        v.color = ReadColor(f, v.color);
        v.label = f.String("label");
        v.labelPixels = f.FloatIn("labelPixels", v.labelPixels, 1.0f, 1000.0f);
      },
      &Carries<Visual>);
}

}  // namespace Engine
