// The window manager and view binding, with templates that complete on the
// asset store's next pump.
#include "ui/ui_component.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/asset_container.h"
#include "framework/framework_catalogue.h"
#include "framework/root.h"
#include "platform/content_asset_store.h"
#include "platform/scene.h"
#include "platform/template_registry.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "support/framework_fixture.h"
#include "ui/es_close_btn2.h"
#include "ui/ui_catalogue.h"
#include "ui/ui_events.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"

namespace fs = std::filesystem;
using namespace Velloran;

namespace uitest {

// What the handlers and the window events did, in order.
std::vector<std::string>& Calls() {
  // Function-local statics, here and in RaiseAt, outlive a single test. SetUp clears both, so a
  // test sees only what happened after its own setup.
  static std::vector<std::string> calls;
  return calls;
}
// The handler step that raises next ("OnInitComponent", ...), once.
std::string& RaiseAt() {
  // Empty means that no step raises. The text must equal the whole recorded step, including the
  // context part: "OnShowWindow null" matches a show without a context, "OnShowWindow" alone
  // matches nothing.
  static std::string step;
  return step;
}
// Records the step before raising, so a step that fails still appears in Calls. RaiseAt is cleared
// before the throw, which makes the same step succeed on the next attempt; the tests that show a
// window again after a failure depend on this.
void Step(const std::string& name) {
  Calls().push_back(name);
  if (RaiseAt() == name) {
    RaiseAt().clear();
    throw std::runtime_error(name + " raised");
  }
}

// The getters address kRows by position, so a row that is moved or inserted must be matched by new
// indexes in the getters below.
class TestWindowViewComponent final : public ViewComponentOf<TestWindowViewComponent> {
 public:
  // The third row points at a node that BuildWindow never creates. It gives the tests a widget
  // whose binding cannot find its node.
  static constexpr Engine::BindingRow kRows[] = {
      {"E_TitleText", "E_Title", "Label"},
      {"ESCloseBtn2", "Panel/ES_CloseBtn2", "ESCloseBtn2"},
      {"EV_MissingCloseBtn", "EV_Missing", "ESCloseBtn2"},
  };
  Engine::Label* E_TitleText() { return Element<Engine::Label>(0); }
  Velloran::ESCloseBtn2* ESCloseBtn2() { return Widget<Velloran::ESCloseBtn2>(1); }
  Velloran::ESCloseBtn2* EVMissing() { return Widget<Velloran::ESCloseBtn2>(2); }
};

// Two windows on the same layer, one on another, all driven by one recorder.
template <int N>
class Window final : public Entity {
 public:
  using ViewComponentType = TestWindowViewComponent;
  TestWindowViewComponent* View() const { return GetComponent<TestWindowViewComponent>(); }
};
using TestWindow = Window<1>;
using OtherWindow = Window<2>;

// Wraps the default handler for window type W on the given layer and reports each step through
// Step. Where the report stands relative to the base call decides how much of the load has
// happened when that step is made to raise.
template <class W, UIWindowType Layer>
class RecordingHandler final : public WindowEventHandler<W, Layer> {
 public:
  void OnInitWindowData(UIWindow* w) override {
    // Reported ahead of the base call, so a raise here stops the load before the base sets up the
    // window data.
    Step("OnInitWindowData");
    WindowEventHandler<W, Layer>::OnInitWindowData(w);
  }
  void OnInitComponent(UIWindow* w) override {
    WindowEventHandler<W, Layer>::OnInitComponent(w);
    // Reported after the base call, so a raise here happens once the window's component and view
    // have been made, and the failed load has those to take down again.
    Step("OnInitComponent");
  }
  void OnRegisterUIEvent(UIWindow* w) override {
    Step("OnRegisterUIEvent");
    // Dereferences the window's W component and its view, so this step has to run after
    // OnInitComponent. It attaches the close button's click; the window that the click hides is
    // given later, in OnShowWindow.
    ESCloseBtn2System::RegisterUIEvent(w->GetComponent<W>()->View()->ESCloseBtn2());
  }
  void OnShowWindow(UIWindow* w, Entity* context) override {
    // Samples the manager's record at the moment the handler runs. During a normal show the window
    // is not yet recorded as visible, so the entry reads "OnShowWindow null" with no suffix.
    const bool visible = UIComponentSystem::IsWindowInVisible(w->GetParent<UIComponent>(), w->windowId);
    Step(std::string("OnShowWindow ") + (context ? context->ClassName() : "null") +
         (visible ? " visible" : ""));
    // Hands this window to the close widget, so that its button knows what to hide. A raise in
    // Step above skips this line.
    ESCloseBtn2System::ShowWindow(w->GetComponent<W>()->View()->ESCloseBtn2(), w);
  }
  void OnHideWindow(UIWindow* w) override {
    // Unlike a show, a hide calls its handler while the window still counts as visible, so the
    // expected entry is "OnHideWindow visible".
    const bool visible = UIComponentSystem::IsWindowInVisible(w->GetParent<UIComponent>(), w->windowId);
    Step(std::string("OnHideWindow") + (visible ? " visible" : ""));
  }
  // The window's name is part of the entry, so a test with two windows can check in which order
  // they are unloaded.
  void BeforeUnload(UIWindow* w) override { Step("BeforeUnload " + std::string(w->windowId.Name())); }
};
using TestHandler = RecordingHandler<TestWindow, UIWindowType::Normal>;
using OtherHandler = RecordingHandler<OtherWindow, UIWindowType::Normal>;
// Claims the same window type as TestHandler. Its row is added only when duplicateHandler is set,
// to provoke the key clash.
class SecondTestHandler final : public WindowEventHandler<TestWindow> {};

// The window events, with whether the window is recorded as visible then.
template <class E>
class EventRecorder final : public AEvent<E> {
 protected:
  // Looks the window up in the scene's own UIComponent when the event arrives, so the suffix shows
  // whether the record was changed before or after publishing. A reference that no longer yields a
  // window is recorded without the suffix.
  ET::ETTask Run(EntityScene* scene, E a) override {
    UIWindow* w = a.data.Get();
    const bool visible =
        w && UIComponentSystem::IsWindowInVisible(scene->GetComponent<UIComponent>(), w->windowId);
    Calls().push_back(ShortTypeName<E>() + (visible ? " visible" : ""));
    return ET::ETTask::FromCompleted();
  }
};

// Passed as a show context; its class name ends up in the entry "OnShowWindow Context".
class Context final : public Entity {};

}  // namespace uitest

namespace {

using uitest::Calls;
using uitest::OtherWindow;
using uitest::TestWindow;

// Outcome of one show. While done is false the load is still pending; once it is true, an empty
// error means success.
struct ShowResult {
  bool done = false;
  EntityRef<UIWindow> window;
  std::string error;
};

// Awaits a show and stores its outcome. Both parameters are taken by value because the coroutine
// can stay suspended until a later Pump, long after Show has returned. A raised std::exception is
// kept as text, so a test can inspect it.
ET::ETTask Track(ET::ETTaskT<EntityRef<UIWindow>> task, std::shared_ptr<ShowResult> result) {
  try {
    result->window = co_await task;
  } catch (const std::exception& e) {
    result->error = e.what();
  }
  // Set after the try block, so a failed show counts as finished too; tests must look at error to
  // tell the two apart.
  result->done = true;
}

// Builds the test windows' template: a title, the close widget below a panel,
// and "A/B" only below a deeper node.
void BuildWindow(Engine::SceneObject& root) {
  Engine::SceneObject::Create("E_Title", &root).AddBehaviour<Engine::Label>("title");
  Engine::SceneObject& panel = Engine::SceneObject::Create("Panel", &root);
  // Together with its parent this forms "Panel/ES_CloseBtn2", the path in the second row of kRows.
  // Renaming either node breaks that binding.
  Engine::SceneObject& close = Engine::SceneObject::Create("ES_CloseBtn2", &panel);
  Engine::SceneObject& button = Engine::SceneObject::Create("E_CloseButton", &close);
  button.AddBehaviour<Engine::Image>();
  button.AddBehaviour<Engine::Button>();
  Engine::SceneObject::Create("E_CloseText", &button).AddBehaviour<Engine::Label>("Close");
  Engine::SceneObject& deep = Engine::SceneObject::Create("Deep", &panel);
  // B lies at Panel/Deep/A/B, so looking up "A/B" from the window root succeeds only by descending
  // two levels first.
  Engine::SceneObject::Create("B", &Engine::SceneObject::Create("A", &deep));
}

class UIComponentTest : public testsupport::FrameworkFixture {
 protected:
  TypeTable Catalogue() override {
    TypeTable t;
    AppendFrameworkTypes(t);
    AppendUITypes(t);
    t.push_back(WindowHandlerRow<uitest::TestHandler, TestWindow>("UI_Test"));
    t.push_back(WindowHandlerRow<uitest::OtherHandler, OtherWindow>("UI_Other"));
    // The flag is read while the fixture is being set up, so it must be given its value before
    // UIComponentTest::SetUp runs.
    if (duplicateHandler) t.push_back(WindowHandlerRow<uitest::SecondTestHandler, TestWindow>("UI_Test2"));
    AppendWindowViewTypes<uitest::TestWindowViewComponent>(t);
    AppendWidgetViewTypes<ESCloseBtn2ViewComponent>(t);
    t.push_back(EventRow<uitest::EventRecorder<ShowWindowEvent>>());
    t.push_back(EventRow<uitest::EventRecorder<HideWindowEvent>>());
    t.push_back(EventRow<uitest::EventRecorder<CloseWindowEvent>>());
    return t;
  }

  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("velloran_ui_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "sprites.tsv") << "T_钱\t64\t64\n";
    templates.AddTemplate("UI_Test", &BuildWindow);
    templates.AddTemplate("UI_Other", &BuildWindow);
    Engine::ContentAssetStore::Options o;
    o.contentDir = dir;
    o.templates = &templates;
    // Holds a load back until Pump is called, which lets the tests observe a window halfway
    // through loading and act on it there.
    o.completion = Engine::ContentAssetStore::CompletionMode::NextPump;
    store = std::make_unique<Engine::ContentAssetStore>(o);
    Engine::Assets::SetStore(store.get());
    // The launcher, the UI root and the five layer nodes have to exist before the UIComponent is
    // added below, since the manager looks its layer roots up by these names.
    Engine::SceneObject& launcher = Engine::SceneObject::Create("Launcher");
    Engine::SceneObject& uiRoot = Engine::SceneObject::Create("UIRoot", &launcher);
    for (const char* layer : {"UnderRoot", "NormalRoot", "FixedRoot", "PopupRoot", "OtherRoot"})
      Engine::SceneObject::Create(layer, &uiRoot);
    FrameworkFixture::SetUp();
    Root::Instance();
    ui = Scene()->AddComponent<UIComponent>();
    // Cleared last, so that nothing recorded during setup leaks into the expected lists.
    Calls().clear();
    uitest::RaiseAt().clear();
  }

  void TearDown() override {
    // Takes things down in the reverse order of SetUp: the framework goes while the scene graph
    // and the store still exist, and the global store pointer is reset before the store it points
    // to is destroyed.
    FrameworkFixture::TearDown();
    Engine::SceneGraph::Instance().Reset();
    Engine::Assets::SetStore(nullptr);
    store.reset();
    fs::remove_all(dir);
  }

  // Starts a show and returns its result at once. If the show needed no loading, done is already
  // true on return; otherwise it turns true during a later Pump. The task is forgotten because
  // Track keeps the result alive through the shared pointer.
  std::shared_ptr<ShowResult> Show(WindowId id, Entity* context = nullptr) {
    auto r = std::make_shared<ShowResult>();
    Track(UIComponentSystem::ShowWindow(ui, id, context), r).Forget();
    return r;
  }
  static WindowId Test() { return WindowIdOf<TestWindow>(); }
  static WindowId Other() { return WindowIdOf<OtherWindow>(); }
  void Pump() { store->Pump(); }
  Engine::SceneObject* NormalRoot() { return &ui->NormalRoot()->Owner(); }

  bool duplicateHandler = false;
  fs::path dir;
  Engine::TemplateRegistry templates;
  std::unique_ptr<Engine::ContentAssetStore> store;
  UIComponent* ui = nullptr;
};

TEST_F(UIComponentTest, RegistersTheCataloguesHandlersAndFindsTheFiveLayerRoots) {
  EXPECT_EQ(ui->uiEventHandlers.Count(), 2u);
  EXPECT_EQ(*ui->windowIdPaths.Find(Test()), "UI_Test");
  // The id's name comes from the window type, while "UI_Test" is the template path from the
  // handler row. The two are independent, and the manager maps one to the other.
  EXPECT_EQ(Test().Name(), "Window<1>");
  EXPECT_NE(ui->GetComponent<AssetContainerComponent>(), nullptr);
  const std::pair<UIWindowType, const char*> layers[] = {{UIWindowType::Under, "UnderRoot"},
                                                         {UIWindowType::Normal, "NormalRoot"},
                                                         {UIWindowType::Fixed, "FixedRoot"},
                                                         {UIWindowType::PopUp, "PopupRoot"},
                                                         {UIWindowType::Other, "OtherRoot"}};
  for (const auto& [type, name] : layers) {
    Engine::Transform* root = UIComponentSystem::GetTargetRoot(ui, type);
    ASSERT_NE(root, nullptr) << name;
    EXPECT_EQ(root->Owner().Name(), name);
  }
  // A value that belongs to none of the five layers raises instead of yielding a null root.
  EXPECT_THROW(UIComponentSystem::GetTargetRoot(ui, static_cast<UIWindowType>(5)), std::out_of_range);
}

TEST_F(UIComponentTest, FirstShowLoadsOnTheNextPumpWithTheHandlerStepsInOrderThenTheEvent) {
  auto first = Show(Test());
  EXPECT_FALSE(first->done);
  UIWindow* window = UIComponentSystem::GetWindow(ui, Test());
  ASSERT_NE(window, nullptr);
  // The window entity is created as soon as the show starts and is flagged as loading. That is how
  // a second show made during the load finds it and avoids starting another.
  EXPECT_TRUE(window->IsLoading);
  EXPECT_EQ(UIComponentSystem::GetWindow<TestWindow>(ui), nullptr);  // before OnInitComponent
  EXPECT_FALSE(UIComponentSystem::HasWindowInVisible(ui));
  Pump();
  ASSERT_TRUE(first->done) << first->error;
  EXPECT_EQ(first->window.Get(), window);
  EXPECT_FALSE(window->IsLoading);
  EXPECT_EQ(window->WindowType, UIWindowType::Normal);
  EXPECT_EQ(window->UISceneObject->Parent(), NormalRoot());
  EXPECT_TRUE(window->UISceneObject->ActiveInHierarchy());
  EXPECT_NE(UIComponentSystem::GetWindow<TestWindow>(ui), nullptr);
  EXPECT_TRUE(UIComponentSystem::IsWindowInVisible(ui, Test()));
  EXPECT_TRUE(UIComponentSystem::HasWindowInVisible(ui));
  // ShowWindowEvent comes after OnShowWindow and after the window is recorded as visible.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnInitWindowData", "OnInitComponent", "OnRegisterUIEvent",
                                               "OnShowWindow null", "ShowWindowEvent visible"}));

  Calls().clear();
  UIComponentSystem::HideWindow(ui, Test());
  EXPECT_FALSE(window->UISceneObject->ActiveSelf());
  // The hide event carries no suffix: the handler runs while the window is still visible, and the
  // event is published after the record has been removed.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnHideWindow visible", "HideWindowEvent"}));
  EXPECT_EQ(UIComponentSystem::GetWindow(ui, Test()), window);  // hidden, still loaded
  Calls().clear();
  UIComponentSystem::HideWindow(ui, Test());  // not shown: nothing
  EXPECT_TRUE(Calls().empty());
}

TEST_F(UIComponentTest, ASecondShowOfAVisibleWindowYieldsItAndDoesNothingElse) {
  Show(Test(), Scene()->AddChild<uitest::Context>());
  Pump();
  Calls().clear();
  auto again = Show(Test(), Scene()->AddChild<uitest::Context>());
  ASSERT_TRUE(again->done);  // at once
  EXPECT_EQ(again->window.Get(), UIComponentSystem::GetWindow(ui, Test()));
  EXPECT_TRUE(Calls().empty());
}

TEST_F(UIComponentTest, TwoShowsDuringTheLoadMakeOneInstanceShownOnceWithTheFirstContext) {
  const std::size_t before = store->TrackedInstanceCount();
  auto first = Show(Test(), Scene()->AddChild<uitest::Context>());
  // Returns without waiting for the load, and its null context is dropped. The load goes on with
  // the context of the first show.
  auto second = Show(Test(), nullptr);
  ASSERT_TRUE(second->done);  // at once, not shown
  EXPECT_EQ(second->window.Get(), UIComponentSystem::GetWindow(ui, Test()));
  EXPECT_FALSE(UIComponentSystem::IsWindowInVisible(ui, Test()));
  Pump();
  ASSERT_TRUE(first->done);
  // Compared with the count taken before, as a second load would have added two instances instead
  // of one.
  EXPECT_EQ(store->TrackedInstanceCount(), before + 1);
  EXPECT_EQ(ui->ChildCount(), 1u);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "OnShowWindow Context"), 1);
  EXPECT_EQ(std::count_if(Calls().begin(), Calls().end(),
                          [](const std::string& c) { return c.starts_with("OnShow"); }),
            1);
}

TEST_F(UIComponentTest, AHideDuringTheLoadDoesNothingAndTheLoadStillShows) {
  auto first = Show(Test());
  // The window is not recorded as visible during its load, so there is nothing to hide, and the
  // request is not remembered for later either.
  UIComponentSystem::HideWindow(ui, Test());
  Pump();
  ASSERT_TRUE(first->done);
  EXPECT_TRUE(UIComponentSystem::IsWindowInVisible(ui, Test()));
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "HideWindowEvent"), 0);
}

TEST_F(UIComponentTest, AHiddenWindowShownAgainKeepsItsPlaceAmongItsSiblings) {
  Show(Test());
  Pump();
  Show(Other());
  Pump();
  Engine::SceneObject* test = UIComponentSystem::GetWindow(ui, Test())->UISceneObject.Get();
  Engine::SceneObject* other = UIComponentSystem::GetWindow(ui, Other())->UISceneObject.Get();
  EXPECT_EQ(test->SiblingIndex(), 0u);
  EXPECT_EQ(other->SiblingIndex(), 1u);  // loaded last: on top
  UIComponentSystem::HideWindow(ui, Test());
  Calls().clear();
  auto again = Show(Test());
  ASSERT_TRUE(again->done);  // loaded: shown at once
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnShowWindow null", "ShowWindowEvent visible"}));
  // Showing a loaded window activates it where it is. It stays at index 0, below the other window,
  // and is not moved to the top.
  EXPECT_EQ(test->SiblingIndex(), 0u);
  EXPECT_TRUE(test->ActiveSelf());
}

TEST_F(UIComponentTest, AShowOfAnUnknownIdWarnsNamingItAndShowsNothing) {
  auto r = Show(WindowId("UINoSuchWindow"));
  ASSERT_TRUE(r->done);
  EXPECT_EQ(r->window.Get(), nullptr);
  ASSERT_EQ(log->warnings.size(), 1u);
  EXPECT_NE(log->warnings[0].find("UINoSuchWindow"), std::string::npos);
  EXPECT_EQ(ui->ChildCount(), 0u);
}

// A load that fails at any step leaves nothing, faults the show and is tried
// again from the start by the next show.
TEST_F(UIComponentTest, AFailedLoadReleasesWhatItMadeAndALaterShowLoadsAgain) {
  struct Case {
    const char* step;
    const char* error;
  };
  // The first field doubles as the step to raise. The two template entries equal no recorded step,
  // so setting RaiseAt to them raises nothing, and the failure comes from the store instead.
  const Case cases[] = {{"template missing", "UI_Other"},
                        {"template build raises", "builder raised"},
                        {"OnInitWindowData", "OnInitWindowData raised"},
                        {"OnInitComponent", "OnInitComponent raised"},
                        {"OnRegisterUIEvent", "OnRegisterUIEvent raised"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    Engine::TemplateRegistry own;
    const std::string step = c.step;
    if (step == "template build raises")
      own.AddTemplate("UI_Other", [](Engine::SceneObject&) { throw std::runtime_error("builder raised"); });
    if (step != "template missing" && step != "template build raises")
      own.AddTemplate("UI_Other", &BuildWindow);
    Engine::ContentAssetStore::Options o;
    o.contentDir = dir;
    o.templates = &own;
    o.completion = Engine::ContentAssetStore::CompletionMode::NextPump;
    Engine::ContentAssetStore failing(o);
    Engine::Assets::SetStore(&failing);
    uitest::RaiseAt() = step;

    auto r = Show(Other());
    failing.Pump();
    // Destroyed nodes are flushed first, so that the child count of the layer root checked below
    // no longer includes them.
    Engine::SceneGraph::Instance().FlushDestroyed();
    ASSERT_TRUE(r->done);
    EXPECT_NE(r->error.find(c.error), std::string::npos) << r->error;
    EXPECT_EQ(UIComponentSystem::GetWindow(ui, Other()), nullptr);
    EXPECT_EQ(ui->ChildCount(), 0u);
    EXPECT_EQ(failing.TrackedInstanceCount(), 0u);
    EXPECT_EQ(NormalRoot()->ChildCount(), 0u);

    // The next show starts again and succeeds once the template is there.
    if (step == "template missing" || step == "template build raises") {
      // The template cases go on with the fixture's store, which has "UI_Other". The handler cases
      // keep the failing store: its template is good, and Step has already cleared RaiseAt.
      Engine::Assets::SetStore(store.get());
    }
    auto again = Show(Other());
    // Which store holds the pending load depends on the case, so both are pumped.
    store->Pump();
    failing.Pump();
    ASSERT_TRUE(again->done);
    EXPECT_EQ(again->error, "");
    EXPECT_TRUE(UIComponentSystem::IsWindowInVisible(ui, Other()));
    // Unloaded while visible: the next show loads it again.
    UIComponentSystem::UnloadWindow(ui, Other());
    EXPECT_FALSE(UIComponentSystem::IsWindowInVisible(ui, Other()));
    // Must happen before the end of the iteration, because the failing store is a local and the
    // global pointer would outlive it.
    Engine::Assets::SetStore(store.get());
  }
}

TEST_F(UIComponentTest, ARaisingShowStepLeavesTheWindowInactiveAndNotVisibleAndReachesTheCaller) {
  // Fails the show after the load has finished. The window therefore stays loaded but hidden, in
  // contrast to a failed load, which removes it.
  uitest::RaiseAt() = "OnShowWindow null";
  auto r = Show(Test());
  Pump();
  ASSERT_TRUE(r->done);
  EXPECT_NE(r->error.find("OnShowWindow null raised"), std::string::npos);
  UIWindow* window = UIComponentSystem::GetWindow(ui, Test());
  ASSERT_NE(window, nullptr);  // loaded, hidden
  EXPECT_FALSE(window->UISceneObject->ActiveSelf());
  EXPECT_FALSE(UIComponentSystem::IsWindowInVisible(ui, Test()));
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "ShowWindowEvent visible"), 0);
  auto again = Show(Test());
  // No Pump is needed here, as the template was loaded by the first attempt and only the show step
  // is repeated.
  ASSERT_TRUE(again->done);
  EXPECT_TRUE(window->UISceneObject->ActiveSelf());
  EXPECT_TRUE(UIComponentSystem::IsWindowInVisible(ui, Test()));
}

TEST_F(UIComponentTest, TheUnloadPathReleasesTheInstanceAndReportsIt) {
  Show(Test());
  Pump();
  UIWindow* window = UIComponentSystem::GetWindow(ui, Test());
  Calls().clear();
  UIComponentSystem::CloseWindow(ui, Test());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnHideWindow visible", "HideWindowEvent",
                                               "BeforeUnload Window<1>", "CloseWindowEvent"}));
  EXPECT_TRUE(window->IsDisposed());
  EXPECT_EQ(UIComponentSystem::GetWindow(ui, Test()), nullptr);
  EXPECT_EQ(store->TrackedInstanceCount(), 0u);
  ASSERT_FALSE(log->infos.empty());
  EXPECT_EQ(log->infos.back(), "<color=magenta>## close window without PopNavigationWindow() ##</color>");
  UIComponentSystem::UnloadWindow(ui, Test());  // gone: nothing
  auto again = Show(Test());                    // loads from the start
  Pump();
  EXPECT_TRUE(again->done);
  EXPECT_TRUE(UIComponentSystem::IsWindowInVisible(ui, Test()));
}

TEST_F(UIComponentTest, DisposalUnloadsEveryWindowWithoutWindowEvents) {
  Show(Test());
  Pump();
  Show(Other());
  Pump();
  // Leaves one window visible and one hidden, so disposal is checked for both states.
  UIComponentSystem::HideWindow(ui, Other());
  Calls().clear();
  Scene()->Dispose();
  // Only BeforeUnload runs, in the order in which the windows were loaded; neither the hide
  // handler nor the hide and close events appear.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"BeforeUnload Window<1>", "BeforeUnload Window<2>"}));
  EXPECT_EQ(store->TrackedInstanceCount(), 0u);
}

TEST_F(UIComponentTest, ViewGettersBindLazilyCacheHitsAndForgetEverythingAfterDestroyWidget) {
  Show(Test());
  Pump();
  auto* view = UIComponentSystem::GetWindow<TestWindow>(ui)->View();
  Engine::Label* title = view->E_TitleText();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "title");
  EXPECT_EQ(view->E_TitleText(), title);
  ESCloseBtn2* close = view->ESCloseBtn2();
  ASSERT_NE(close, nullptr);
  // A widget is a child entity of the view that owns it, which is why DestroyWidget on the view
  // below disposes it too.
  EXPECT_EQ(close->Parent(), view);
  EXPECT_EQ(view->ESCloseBtn2(), close);
  EXPECT_EQ(close->View()->E_CloseTextText()->text, "Close");
  // A widget whose node is missing still exists; its own getters log.
  ESCloseBtn2* missing = view->EVMissing();
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->View()->E_CloseButtonButton(), nullptr);
  EXPECT_TRUE(log->HasError("uiTransform is null."));
  log->Clear();

  view->DestroyWidget();
  EXPECT_TRUE(close->IsDisposed());
  EXPECT_EQ(view->E_TitleText(), nullptr);
  EXPECT_EQ(view->ESCloseBtn2(), nullptr);
  // One error from each of the two getters called after DestroyWidget. The log was cleared just
  // before, so the count is exact.
  ASSERT_EQ(log->errors.size(), 2u);
  EXPECT_EQ(log->errors[0], "uiTransform is null.");
}

TEST_F(UIComponentTest, TheCloseWidgetHidesTheWindowItWasShownWith) {
  Show(Test());
  Pump();
  Engine::Button* button =
      UIComponentSystem::GetWindow<TestWindow>(ui)->View()->ESCloseBtn2()->View()->E_CloseButtonButton();
  ASSERT_NE(button, nullptr);
  // Runs the listener attached in OnRegisterUIEvent, which hides the window handed over in
  // OnShowWindow.
  button->onClick.Invoke();
  EXPECT_FALSE(UIComponentSystem::IsWindowInVisible(ui, Test()));
}

TEST_F(UIComponentTest, FindDeepChildTriesThePathAtEachLevelThenDepthFirst) {
  Show(Test());
  Pump();
  Engine::SceneObject* root = UIComponentSystem::GetWindow(ui, Test())->UISceneObject.Get();
  Engine::Transform* b = UIFindHelper::FindDeepChild(root, "A/B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Owner().Path(), root->Path() + "/Panel/Deep/A/B");
  EXPECT_NE(UIFindHelper::FindDeepChild(root, "Panel/ES_CloseBtn2"), nullptr);
  // The parts of a path must be direct children of one another. B lies below A and not directly
  // below Deep, so this finds nothing.
  EXPECT_EQ(UIFindHelper::FindDeepChild(root, "Deep/B"), nullptr);
  EXPECT_EQ(UIFindHelper::FindDeepChild<Engine::Label>(root, "E_CloseText")->text, "Close");
  // The node exists but carries a Label and no Button, and the typed lookup then yields null.
  EXPECT_EQ(UIFindHelper::FindDeepChild<Engine::Button>(root, "E_Title"), nullptr);
}

TEST_F(UIComponentTest, AddListenerAsyncReplacesEveryListenerWithOneThatStartsTheAction) {
  Engine::SceneObject& o = Engine::SceneObject::Create("Button", NormalRoot());
  Engine::Button& button = o.AddBehaviour<Engine::Button>();
  int old = 0, started = 0;
  button.onClick.AddListener([&] { ++old; });
  UIWidgetHelper::AddListenerAsync(&button, [&]() -> ET::ETTask {
    ++started;
    return ET::ETTask::FromCompleted();
  });
  button.onClick.Invoke();
  // The listener added earlier was removed, not merely joined by the new one.
  EXPECT_EQ(old, 0);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(button.onClick.ListenerCount(), 1u);
}

// A separate fixture is needed because the test body runs after SetUp, too late to change the
// catalogue.
class UIComponentDuplicateTest : public UIComponentTest {
 protected:
  void SetUp() override {
    duplicateHandler = true;
    UIComponentTest::SetUp();
  }
};

TEST_F(UIComponentDuplicateTest, TwoHandlersForOneWindowFailTheManagersCreation) {
  // The clash surfaces as a logged error during setup and does not escape from it as an exception,
  // so the test body still runs.
  EXPECT_TRUE(log->HasError("An item with the same key has already been added. Key: Window<1>"));
  log->Clear();
}

}  // namespace
