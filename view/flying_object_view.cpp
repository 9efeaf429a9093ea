/*
 * Shows a flying object under the camera root and moves it by chained tweens. The model calls in
 * through a port: loading makes an inactive instance, and appearing activates it and starts an
 * entry move, followed by curved legs between random points with pauses. When the show time is
 * over the object moves to its end position, flies out and has the owning component start its
 * reappearance; a click instead hides it and opens a window. IsRecycle marks that the flight is
 * ending. Delayed steps hold checked references, because the view can be destroyed while they
 * wait.
 */
#include "view/flying_object_view.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/asset_container.h"
#include "framework/root.h"
#include "framework/timer.h"
#include "model/model_support.h"
#include "monetisation/flying_object.h"
#include "monetisation/flying_object_component.h"
#include "monetisation/flying_object_view_port.h"
#include "platform/canvas.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/time_format.h"
#include "ui/ui_component.h"
#include "ui/window_id.h"
#include "view/camera_view_component.h"
#include "view/view_scene_services.h"

namespace Velloran {

namespace {

using Engine::Tweens;
using Engine::Vector3;

// Climbs from the view's parent until the component turns up, so it doesn't depend on how many
// entities lie between them. Null means the view is no longer under one.
FlyingObjectComponent* OwnerComponent(const FlyingObjectView* self) {
  for (Entity* e = self->Parent(); e != nullptr; e = e->Parent())
    if (auto* component = dynamic_cast<FlyingObjectComponent*>(e)) return component;
  return nullptr;
}

Engine::SceneObject* CameraRootObject() {
  CameraViewComponent* cameras = CameraViewComponentSystem::Get();
  TouchMove* move = cameras != nullptr ? cameras->mainCameraRootTouchMove.Get() : nullptr;
  // Without a camera root there is no parent to load under, so this throws instead of returning
  // null; callers can use the result unchecked.
  if (move == nullptr) throw std::logic_error("FlyingObjectView: the scene has no camera root to fly under");
  return &move->Owner();
}

void BindButton(FlyingObjectView* self, Engine::SceneObject& instance) {
  Engine::Button* button = instance.GetBehaviourInChildren<Engine::Button>(true);
  if (button == nullptr) return;
  // The listener belongs to the button and not to the view, so it holds a checked reference and
  // ignores a click once the view is gone.
  button->onClick.AddListener([ref = EntityRef<FlyingObjectView>(self)] {
    if (FlyingObjectView* view = ref.Get()) FlyingObjectViewSystem::OnFlyButton(view).Forget();
  });
  // A world canvas is hit only through its event camera.
  Engine::Canvas* canvas = Engine::Canvas::Of(button->Owner());
  if (canvas != nullptr && canvas->Mode() == Engine::CanvasMode::World && canvas->GetCamera() == nullptr)
    canvas->SetCamera(CamerasOf(self).mainCamera);
}

void WriteDuration(const FlyingObjectView* self, Engine::SceneObject& instance) {
  Engine::Label* label = instance.GetBehaviourInChildren<Engine::Label>(true);
  auto* object = self->GetParent<FlyingObject>();
  if (label == nullptr || object == nullptr) return;
  // A duration that can't be formatted gives an empty label, not an error.
  label->text = TimeFormat::Translate(ETimeFormatType::Five, FlyingObjectSystem::DocData(object).RewardDuration)
                    .value_or(std::string());
}

// Both parameters are taken by value so that they live in the coroutine frame. A raw view pointer
// or a reference to the caller's string could dangle after the first suspension.
ET::ETTask LoadTask(EntityRef<FlyingObjectView> ref, std::string key) {
  FlyingObjectView* self = ref.Get();
  if (self == nullptr) co_return;
  Engine::SceneObject* parent = CameraRootObject();
  self->ParentTransform = parent->Ref();
  // A copy in the frame, because `self` may not be read after the await, not even to learn whether
  // the parent still exists.
  const Engine::SceneObjectRef parentRef = self->ParentTransform;
  Engine::SceneObjectRef instanceRef;
  try {
    instanceRef = co_await AssetContainerComponentSystem::InstantiateAsync(
        AssetContainerComponentSystem::OfRootSceneOrThrow(), std::move(key), parent, false);
  } catch (const std::exception&) {
    // Quit during the load ends it quietly.
    if (ref.Get() == nullptr || !parentRef) co_return;
    // With view and parent both alive the failure is a real loading error, so it goes on to
    // whoever awaits the task.
    throw;
  }
  Engine::SceneObject* instance = instanceRef.Get();
  if (instance == nullptr) co_return;
  self = ref.Get();
  if (self == nullptr) {
    // Disposed while the instance was made: its destroy system had nothing to release.
    if (auto* assets = AssetContainerComponentSystem::OfRootScene()) AssetContainerComponentSystem::ReleaseInstance(assets, instance);
    co_return;
  }
  self->TemplateObjTransform = instanceRef;
  BindButton(self, *instance);
  // The instance stays inactive until Appear. An Appear that comes before the load has finished
  // finds no instance and does nothing.
  instance->SetActive(false);
  WriteDuration(self, *instance);
}

ET::ETTask CoRepeatMoveTask(EntityRef<FlyingObjectView> ref) {
  co_await ScaleTimerComponentSystem::WaitAsync(GameTimers(), FlyingObjectView::kLegPauseMs);
  FlyingObjectView* self = ref.Get();
  if (self == nullptr) co_return;
  // The flag can be set during the pause, by the time limit or by a click. Checking it after the
  // wait keeps a new leg from starting over the exit.
  if (self->IsRecycle) {
    FlyingObjectViewSystem::StopAnim(self);
    co_return;
  }
  FlyingObjectViewSystem::RepeatMove(self);
}

ET::ETTask RecycleTask(EntityRef<FlyingObjectView> ref) {
  FlyingObjectView* self = ref.Get();
  if (self == nullptr) co_return;
  // The running leg has to stop first, or it would pull the object along its path while the move
  // to EndPos runs.
  FlyingObjectViewSystem::StopAnim(self);
  if (Engine::SceneObject* instance = self->TemplateObjTransform.Get())
    Tweens::Instance().LocalMove(*instance, self->EndPos, FlyingObjectView::kToEndSeconds);
  co_await ScaleTimerComponentSystem::WaitAsync(GameTimers(), FlyingObjectView::kEndPauseMs);
  if ((self = ref.Get()) == nullptr) co_return;
  FlyingObjectViewSystem::RecycleMove(self);
}

ET::ETTask OnFlyButtonTask(EntityRef<FlyingObjectView> ref) {
  FlyingObjectView* self = ref.Get();
  if (self == nullptr) co_return;
  FlyingObjectViewSystem::Hide(self);
  // Set before the window opens, so Update can't start the timed exit while the object is hidden.
  // The next Reset clears it.
  self->IsRecycle = true;
  const EntityRef<FlyingObject> object(self->GetParent<FlyingObject>());
  EntityScene* scene = Root::RootScene();
  UIComponent* ui = scene != nullptr ? scene->GetComponent<UIComponent>() : nullptr;
  if (ui == nullptr || object.Get() == nullptr) co_return;
  co_await UIComponentSystem::ShowWindow(ui, UIWindowIds::UIFlyingObject, object.Get());
}

// A path tween of a leg or the fly-out through self->path, ease in-out quadratic.
Engine::TweenHandle PathTween(FlyingObjectView* self, Engine::SceneObject& instance) {
  Tweens& tweens = Tweens::Instance();
  const Engine::TweenHandle h = tweens.LocalPath(instance, self->path, FlyingObjectView::kLegSeconds);
  tweens.SetEase(h, Engine::Ease::InOutQuad);
  return h;
}

// The model's side of the view, installed by the composition root.
class FlyingObjectViewPortImpl final : public IFlyingObjectView {
 public:
  // The component is added at once and the load runs on by itself, so Of finds the view before its
  // instance exists.
  void Load(FlyingObject* object, const std::string& templateKey) override {
    auto* view = object->AddComponent<FlyingObjectView>();
    FlyingObjectViewSystem::Load(view, templateKey).Forget();
  }
  void Appear(FlyingObject* object) override {
    if (FlyingObjectView* view = FlyingObjectViewSystem::Of(object)) FlyingObjectViewSystem::Appear(view);
  }
};

FlyingObjectViewPortImpl& PortImpl() {
  // The single instance has a fixed address, which UninstallFlyingObjectViews compares with the
  // installed port.
  static FlyingObjectViewPortImpl impl;
  return impl;
}

}  // namespace

FlyingObjectView* FlyingObjectViewSystem::Of(const FlyingObject* object) {
  return object != nullptr ? object->GetComponent<FlyingObjectView>() : nullptr;
}

ET::ETTask FlyingObjectViewSystem::Load(FlyingObjectView* self, std::string key) {
  return LoadTask(EntityRef<FlyingObjectView>(self), std::move(key));
}

void FlyingObjectViewSystem::Appear(FlyingObjectView* self) {
  Engine::SceneObject* instance = self->TemplateObjTransform.Get();
  if (instance == nullptr) return;
  instance->SetActive(true);
  Reset(self);
}

// Starts a fresh flight: the entry move goes from SpawnPos to a random point, and its completion
// begins the chain of legs. StartTime restarts the show period that Update measures, and Dir
// returns to 1 so the first leg flips it to -1.
void FlyingObjectViewSystem::Reset(FlyingObjectView* self) {
  Engine::SceneObject* instance = self->TemplateObjTransform.Get();
  if (instance == nullptr) return;
  RandomPos(self);
  self->IsRecycle = false;
  instance->GetTransform().SetPosition(self->SpawnPos);
  self->StartTime = Engine::Time::RealtimeSinceStartup();
  self->Dir = 1;
  Tweens& tweens = Tweens::Instance();
  self->MoveTw = tweens.LocalMove(*instance, self->RepeatPos, FlyingObjectView::kEntrySeconds);
  tweens.SetEase(self->MoveTw, Engine::Ease::InOutQuad);
  tweens.OnComplete(self->MoveTw, [ref = EntityRef<FlyingObjectView>(self)] {
    if (FlyingObjectView* view = ref.Get()) RepeatMove(view);
  });
}

void FlyingObjectViewSystem::Hide(FlyingObjectView* self) {
  if (Engine::SceneObject* instance = self->TemplateObjTransform.Get()) instance->SetActive(false);
  StopAnim(self);
}

// Once legs are running the entry tween has already completed, so Kill regularly receives the
// handle of a finished tween.
void FlyingObjectViewSystem::StopAnim(FlyingObjectView* self) {
  Tweens& tweens = Tweens::Instance();
  tweens.Kill(self->MoveTw);
  tweens.Kill(self->RepeatTw);
}

// Draws again while the point is the previous one or has the same x as the current target, so each
// leg really moves sideways. PosList therefore needs at least one other point with a different x,
// or the loop can't end.
void FlyingObjectViewSystem::RandomPos(FlyingObjectView* self) {
  const auto count = static_cast<int>(self->PosList.size());
  int index;
  do {
    index = Engine::Random::Range(0, count);
  } while (index == self->RandomIndex || self->PosList[static_cast<std::size_t>(index)].x == self->RepeatPos.x);
  self->RandomIndex = index;
  self->RepeatPos = self->PosList[static_cast<std::size_t>(index)];
}

// One leg of an endless chain: the tween's completion calls CoRepeatMove, which pauses and comes
// back here unless the flight is ending.
void FlyingObjectViewSystem::RepeatMove(FlyingObjectView* self) {
  Engine::SceneObject* instance = self->TemplateObjTransform.Get();
  if (instance == nullptr) return;
  RandomPos(self);
  self->Dir = -self->Dir;
  // The path starts at the object's present local position, so a leg joins on wherever the last
  // move ended.
  GetMovePath(instance->GetTransform().LocalPosition(), self->RepeatPos, FlyingObjectView::kPathPoints, self->path);
  self->RepeatTw = PathTween(self, *instance);
  Tweens::Instance().OnComplete(self->RepeatTw, [ref = EntityRef<FlyingObjectView>(self)] {
    if (FlyingObjectView* view = ref.Get()) CoRepeatMove(view).Forget();
  });
}

ET::ETTask FlyingObjectViewSystem::CoRepeatMove(FlyingObjectView* self) {
  return CoRepeatMoveTask(EntityRef<FlyingObjectView>(self));
}

ET::ETTask FlyingObjectViewSystem::Recycle(FlyingObjectView* self) { return RecycleTask(EntityRef<FlyingObjectView>(self)); }

void FlyingObjectViewSystem::RecycleMove(FlyingObjectView* self) {
  Engine::SceneObject* instance = self->TemplateObjTransform.Get();
  if (instance == nullptr) return;
  // Dir picks the side of the exit: with SpawnPos.x at 10, a Dir of 1 leaves toward 10 and a Dir
  // of -1 toward -10.
  const Vector3 out{self->SpawnPos.x * static_cast<float>(self->Dir), self->SpawnPos.y, self->SpawnPos.z};
  GetMovePath(instance->GetTransform().LocalPosition(), out, FlyingObjectView::kPathPoints, self->path);
  self->RepeatTw = PathTween(self, *instance);
  Tweens::Instance().OnComplete(self->RepeatTw, [ref = EntityRef<FlyingObjectView>(self)] {
    FlyingObjectView* view = ref.Get();
    if (view == nullptr) return;
    // Hiding also kills the tweens, so the object is at rest before the component begins timing
    // its return.
    Hide(view);
    if (FlyingObjectComponent* component = OwnerComponent(view)) FlyingObjectComponentSystem::StartReappear(component);
  });
}

ET::ETTask FlyingObjectViewSystem::OnFlyButton(FlyingObjectView* self) {
  return OnFlyButtonTask(EntityRef<FlyingObjectView>(self));
}

// Compares real time since Reset with the show period. The flag is raised before Recycle starts,
// so later updates return early and the exit begins once.
void FlyingObjectViewSystem::Update(FlyingObjectView* self) {
  if (self->IsRecycle || Engine::Time::RealtimeSinceStartup() - self->StartTime < FlyingObjectView::kShowSeconds) return;
  self->IsRecycle = true;
  Recycle(self).Forget();
}

// Fills `out` with count points that advance evenly in x, then replaces the last by e. With count
// 4, s.x 0 and e.x 8 the step is 2: x runs 0, 2, 4, 6, and the final 6 becomes 8, so the last
// stretch is twice as long. With count 1 just e remains.
void FlyingObjectViewSystem::GetMovePath(Vector3 s, Vector3 e, int count, std::vector<Vector3>& out) {
  if (count < 1) throw std::invalid_argument("GetMovePath: count below 1: " + std::to_string(count));
  out.resize(static_cast<std::size_t>(count));
  // The first point isn't s itself: its z is stretched, so an s.z of 5 gives 6, the same base the
  // middle points vary around.
  out[0] = {s.x, s.y, s.z * 1.2f};
  const float step = (e.x - s.x) / static_cast<float>(count);
  for (std::size_t i = 1; i < out.size(); ++i) {
    out[i].x = out[i - 1].x + step;
    out[i].y = 12.0f;
    out[i].z = s.z * 1.2f + GetRandomLength(static_cast<int>(i));
  }
  out.back() = e;
}

// Odd indices give a positive offset and even ones a negative, so neighbouring points fall on
// opposite sides of the base z and the path weaves.
float FlyingObjectViewSystem::GetRandomLength(int i) {
  return i % 2 != 0 ? Engine::Random::Range(0.05f, 0.15f) : Engine::Random::Range(-0.15f, -0.05f);
}

void FlyingObjectViewUpdateSystem::Update(FlyingObjectView* self) { FlyingObjectViewSystem::Update(self); }

void FlyingObjectViewDestroySystem::Destroy(FlyingObjectView* self) {
  // The tweens move the instance, so they are killed before it is released.
  FlyingObjectViewSystem::StopAnim(self);
  Engine::SceneObject* instance = self->TemplateObjTransform.Get();
  self->TemplateObjTransform.Reset();
  if (instance == nullptr) return;
  if (auto* assets = AssetContainerComponentSystem::OfRootScene()) AssetContainerComponentSystem::ReleaseInstance(assets, instance);
}

void InstallFlyingObjectViews() { FlyingObjectViewPort::Set(&PortImpl()); }

void UninstallFlyingObjectViews() {
  // Clears the port just when it still holds this implementation, so one installed later by
  // someone else is left in place.
  if (FlyingObjectViewPort::Get() == &PortImpl()) FlyingObjectViewPort::Set(nullptr);
}

}  // namespace Velloran
