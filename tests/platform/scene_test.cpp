/*
 * Exercises the object tree through its public calls: path lookup, scene loading, deferred
 * destruction, cloning, transforms and the update pass. The tests share one process-wide
 * SceneGraph, which the fixture resets before and after each of them, so counts and root lookups
 * do not depend on what ran earlier. Counted behaviours add to a Counters struct owned by the
 * fixture, so hook totals can still be read once the behaviours are freed. Destruction has two
 * steps: Destroy makes refs read as dead at once, while OnDestroy waits for FlushDestroyed, and
 * the tests look at the state on both sides of that call.
 */
#include "platform/scene.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace Engine {
namespace {

// Totals are sums over the behaviours given the same pointer: if two of them start in one pass,
// start goes up by 2.
struct Counters {
  int awake = 0;
  int start = 0;
  int update = 0;
  int destroy = 0;
};

// Copying stays allowed so that Instantiate can clone it; a copy shares the counters pointer and
// takes over value and the callbacks.
class Counted : public Behaviour {
 public:
  explicit Counted(Counters* c, int v = 0) : counters(c), value(v) {}
  void OnAwake() override {
    ++counters->awake;
    // Snapshot taken at wake time: it shows whether the children were already attached when
    // OnAwake ran, which a later ChildCount call could not tell.
    childrenAtAwake = Owner().ChildCount();
  }
  void OnStart() override { ++counters->start; }
  void OnUpdate() override {
    ++counters->update;
    // Runs after the increment, so a callback that sees update == 1 knows it is inside the first
    // update counted.
    if (onUpdate) onUpdate(*this);
  }
  void OnDestroy() override {
    ++counters->destroy;
    if (onDestroy) onDestroy();
  }
  // Not owned, and must outlive the behaviour. The fixture's counters do, because TearDown resets
  // the graph before the fixture's members are destroyed.
  Counters* counters;
  int value;
  std::size_t childrenAtAwake = 0;
  std::function<void(Counted&)> onUpdate;
  std::function<void()> onDestroy;
};

// Adds no members; it gives lookups a type that differs from Counted yet must also be found when
// asking for Counted.
class Derived : public Counted {
 public:
  using Counted::Counted;
};

class NotCopyable : public Behaviour {
 public:
  // Declaring the copy constructor, even as deleted, suppresses the implicit default one, and
  // AddBehaviour needs that to build this type without arguments.
  NotCopyable() = default;
  NotCopyable(const NotCopyable&) = delete;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { graph.Reset(); }
  void TearDown() override { graph.Reset(); }
  // "Launcher" / "UIRoot" / {"NormalRoot", "PopupRoot"}, plus "EventSystem" under "Launcher".
  SceneObject& MakeLauncher() {
    SceneObject& launcher = SceneObject::Create("Launcher");
    SceneObject::Create("EventSystem", &launcher);
    SceneObject& uiRoot = SceneObject::Create("UIRoot", &launcher);
    SceneObject::Create("NormalRoot", &uiRoot);
    SceneObject::Create("PopupRoot", &uiRoot);
    return launcher;
  }
  // A reference to the shared instance, so state left in it would carry over into the next test
  // without the resets.
  SceneGraph& graph = SceneGraph::Instance();
  Counters counters;
};

TEST_F(SceneTest, FindByPathFromTheRoots) {
  SceneObject& launcher = MakeLauncher();
  SceneObject* normal = launcher.FindChild("UIRoot/NormalRoot");
  // Asserted rather than expected, because normal is dereferenced further down.
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(graph.Find("/Launcher"), &launcher);
  EXPECT_EQ(graph.Find("Launcher"), &launcher);
  EXPECT_EQ(graph.Find("Launcher/UIRoot/NormalRoot"), normal);
  EXPECT_EQ(graph.Find("/Launcher/UIRoot/NormalRoot"), normal);
  EXPECT_EQ(normal->Path(), "/Launcher/UIRoot/NormalRoot");
  // The ways to miss: the first path starts below a root, a doubled or trailing slash leaves an
  // empty segment, "" and "/" name no object, and the last has no such child.
  for (const char* missing : {"UIRoot/NormalRoot", "Launcher//UIRoot", "Launcher/UIRoot/", "", "/", "Launcher/Nope"}) {
    EXPECT_EQ(graph.Find(missing), nullptr) << missing;
  }
}

TEST_F(SceneTest, FindSkipsInactiveUnlessAskedButChildLookupDoesNot) {
  SceneObject& launcher = MakeLauncher();
  SceneObject* uiRoot = launcher.FindChild("UIRoot");
  uiRoot->SetActive(false);
  // NormalRoot's own flag is still true; the inactive UIRoot above it is enough to hide it from
  // Find. Passing true as second argument lifts that filter.
  EXPECT_EQ(graph.Find("Launcher/UIRoot/NormalRoot"), nullptr);
  EXPECT_NE(graph.Find("Launcher/UIRoot/NormalRoot", true), nullptr);
  EXPECT_NE(launcher.FindChild("UIRoot/NormalRoot"), nullptr);
  EXPECT_FALSE(launcher.FindChild("UIRoot/NormalRoot")->ActiveInHierarchy());
  EXPECT_TRUE(launcher.FindChild("UIRoot/NormalRoot")->ActiveSelf());
}

TEST_F(SceneTest, FindBacktracksOverSiblingsOfTheSameName) {
  SceneObject& root = SceneObject::Create("R");
  SceneObject::Create("A", &root);
  // The first A has no B, so a search that settled on the first match for "A" would return null
  // here instead of going on to the second.
  SceneObject& second = SceneObject::Create("A", &root);
  SceneObject& b = SceneObject::Create("B", &second);
  EXPECT_EQ(graph.Find("R/A/B"), &b);
}

TEST_F(SceneTest, SingleLoadReplacesScenesAndKeepsKeptObjects) {
  SceneObject& launcher = MakeLauncher();
  launcher.FindChild("UIRoot/NormalRoot")->KeepAcrossSceneLoads();  // keeps its whole root
  EXPECT_TRUE(launcher.IsKeptAcrossSceneLoads());
  // Held as a ref because the single load destroys the object; a plain pointer or reference could
  // not be asked afterwards whether it is alive.
  const SceneObjectRef stray = SceneObject::Create("Stray").Ref();
  Scene& init = graph.ActiveScene();

  Scene& game = graph.LoadScene("GameScene1", SceneLoadMode::Single, [](Scene& s) {
    SceneObject::Create("Kitchen");  // goes to the scene being loaded
    s.CreateRoot("Camera");
  });
  EXPECT_FALSE(stray.IsAlive());
  EXPECT_FALSE(init.IsLoaded());
  EXPECT_EQ(&graph.ActiveScene(), &game);
  EXPECT_EQ(graph.LoadedScenes(), (std::vector<Scene*>{&game}));
  // Kitchen and Camera. The kept launcher survives the load but does not become a root of the new
  // scene.
  ASSERT_EQ(game.RootObjects().size(), 2u);
  EXPECT_EQ(graph.Find("/Kitchen")->GetScene(), &game);
  EXPECT_EQ(graph.Find("Launcher/UIRoot/NormalRoot"), launcher.FindChild("UIRoot/NormalRoot"));

  // An additive load leaves game active, yet a parentless Create inside the callback still lands
  // in extra, so the target during loading is not simply the active scene.
  Scene& extra = graph.LoadScene("Extra", SceneLoadMode::Additive, [](Scene&) { SceneObject::Create("Shelf"); });
  EXPECT_EQ(graph.LoadedScenes(), (std::vector<Scene*>{&game, &extra}));
  EXPECT_EQ(&graph.ActiveScene(), &game);
  EXPECT_EQ(graph.Find("Shelf")->GetScene(), &extra);
  EXPECT_NE(graph.Find("Kitchen"), nullptr);

  graph.UnloadScene(extra);
  EXPECT_EQ(graph.Find("Shelf"), nullptr);
  EXPECT_THROW(graph.UnloadScene(game), std::logic_error);  // the only loaded scene
  EXPECT_THROW(graph.UnloadScene(graph.KeptScene()), std::logic_error);

  graph.LoadScene("GameScene2", SceneLoadMode::Single);
  EXPECT_EQ(graph.Find("Kitchen"), nullptr);
  EXPECT_NE(graph.Find("Launcher"), nullptr);
  // Flushing before the last lookup shows that the kept tree was not merely waiting to be freed.
  graph.FlushDestroyed();
  EXPECT_NE(graph.Find("Launcher/EventSystem"), nullptr);
}

TEST_F(SceneTest, FailedSingleLoadLeavesTheLoadedScenes) {
  Scene& init = graph.ActiveScene();
  SceneObject& survivor = SceneObject::Create("Survivor");
  // The callback throws after it has already created an object. The exception must reach the
  // caller with its type intact, Half must be gone, and the old scene must still be active and
  // loaded.
  EXPECT_THROW(graph.LoadScene("Broken", SceneLoadMode::Single,
                               [](Scene&) {
                                 SceneObject::Create("Half");
                                 throw std::runtime_error("bad scene");
                               }),
               std::runtime_error);
  EXPECT_EQ(&graph.ActiveScene(), &init);
  EXPECT_EQ(graph.LoadedScenes(), (std::vector<Scene*>{&init}));
  EXPECT_EQ(graph.Find("Survivor"), &survivor);
  EXPECT_EQ(graph.Find("Half"), nullptr);
}

TEST_F(SceneTest, RefsDetectDestroyedObjectsEvenAfterTheirSlotIsReused) {
  std::vector<SceneObjectRef> dead;
  // Starting at 0 also requires the first id to be positive.
  int lastId = 0;
  // Creating and freeing in turn gives the allocator many chances to hand out the same memory
  // again, so a ref that compared addresses alone could come back to life.
  for (int round = 0; round < 50; ++round) {
    SceneObject& o = SceneObject::Create("O" + std::to_string(round));
    EXPECT_GT(o.InstanceId(), lastId);
    lastId = o.InstanceId();
    const SceneObjectRef ref = o.Ref();
    EXPECT_EQ(ref.Get(), &o);
    o.Destroy();
    EXPECT_FALSE(ref.IsAlive());  // at once, before the memory is freed
    EXPECT_EQ(graph.FindByInstanceId(ref.InstanceId()), nullptr);
    dead.push_back(ref);
    // Flushed inside the loop, since the storage of a destroyed object can be reused only after it
    // has been freed.
    graph.FlushDestroyed();
  }
  SceneObject& fresh = SceneObject::Create("Fresh");
  for (const SceneObjectRef& r : dead) {
    EXPECT_EQ(r.Get(), nullptr);
    // Get reports a dead object as null, while dereferencing the ref throws.
    EXPECT_THROW(*r, std::logic_error);
  }
  EXPECT_EQ(fresh.Ref().Get(), &fresh);
  EXPECT_EQ(graph.FindByInstanceId(fresh.InstanceId()), &fresh);
  EXPECT_EQ(SceneObjectRef().Get(), nullptr);
}

TEST_F(SceneTest, DestroyTakesChildrenAndRunsHooksAtFlush) {
  SceneObject& parent = SceneObject::Create("Parent");
  SceneObject& child = SceneObject::Create("Child", &parent);
  SceneObject& other = SceneObject::Create("Other");
  parent.AddBehaviour<Counted>(&counters);
  Counted& childBehaviour = child.AddBehaviour<Counted>(&counters);
  const BehaviourRef<Counted> behaviourRef(&childBehaviour);
  // A hook that destroys another object: freed in the same flush.
  childBehaviour.onDestroy = [&] { other.Destroy(); };
  other.AddBehaviour<Counted>(&counters);
  const SceneObjectRef childRef = child.Ref();
  const std::size_t before = graph.ObjectCount();

  parent.Destroy();
  EXPECT_FALSE(childRef.IsAlive());
  EXPECT_FALSE(behaviourRef.IsAlive());
  EXPECT_EQ(graph.Find("Parent"), nullptr);
  EXPECT_EQ(counters.destroy, 0);
  // Parent and Child leave the count at Destroy, before any hook has run; Other is still counted
  // because the hook that destroys it has not fired.
  EXPECT_EQ(graph.ObjectCount(), before - 2);
  // Parent is still addressable here, as its memory goes at the flush, but it no longer accepts
  // children.
  EXPECT_THROW(SceneObject::Create("Late", &parent), std::logic_error);
  graph.FlushDestroyed();
  // Parent, Child and Other: the flush must also pick up objects that its own hooks destroy while
  // it runs.
  EXPECT_EQ(counters.destroy, 3);
  EXPECT_EQ(graph.ObjectCount(), before - 3);
}

TEST_F(SceneTest, BehavioursByType) {
  SceneObject& o = SceneObject::Create("O");
  Derived& d = o.AddBehaviour<Derived>(&counters, 7);
  // OnAwake has run by the time AddBehaviour returns, without an update pass.
  EXPECT_EQ(counters.awake, 1);
  EXPECT_EQ(o.GetBehaviour<Counted>(), &d);
  EXPECT_EQ(o.GetBehaviour<Derived>(), &d);
  EXPECT_EQ(o.GetBehaviour<NotCopyable>(), nullptr);
  NotCopyable* added = &o.AddOrGetBehaviour<NotCopyable>();
  EXPECT_EQ(o.GetBehaviour<NotCopyable>(), added);
  // The second call returns the existing behaviour, so the list below holds two entries: the
  // Derived and one NotCopyable.
  EXPECT_EQ(&o.AddOrGetBehaviour<NotCopyable>(), added);
  EXPECT_EQ(o.Behaviours().size(), 2u);
  SceneObject& c = SceneObject::Create("C", &o);
  NotCopyable& inChild = c.AddBehaviour<NotCopyable>();
  (void)inChild;
  // Both O and its child carry one; the object's own behaviour wins over the child's.
  EXPECT_EQ(o.GetBehaviourInChildren<NotCopyable>(), o.GetBehaviour<NotCopyable>());
  // The name includes the namespaces, so moving or renaming Derived changes this string.
  EXPECT_EQ(d.TypeName(), "Engine::(anonymous namespace)::Derived");
}

TEST_F(SceneTest, CloneCopiesTheTreeAndWakesAfterItIsComplete) {
  SceneObject& tmpl = graph.CreateTemplate("Coin");
  tmpl.GetTransform().SetLocalPosition({1, 2, 3});
  tmpl.AddBehaviour<Counted>(&counters, 5);
  SceneObject& hidden = SceneObject::Create("Hidden", &tmpl);
  hidden.SetActive(false);
  SceneObject::Create("Glow", &tmpl);
  EXPECT_EQ(hidden.Layer(), "Default");
  // Order matters: the recursive call sets the whole tree to "UI", then Hidden alone becomes
  // "Water". Swapped, Hidden would end up as "UI" and the check on the copy would fail.
  tmpl.SetLayerRecursively("UI");
  hidden.SetLayer("Water");
  EXPECT_TRUE(tmpl.IsTemplate());
  EXPECT_FALSE(tmpl.ActiveInHierarchy());
  EXPECT_EQ(counters.awake, 0);  // templates are not woken
  EXPECT_EQ(graph.Find("Coin", true), nullptr);

  SceneObject& parent = SceneObject::Create("Parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  // Without the third argument the template's position is kept as a local value: (1, 2, 3) under a
  // parent at x = 10, so x = 11 in the world.
  SceneObject& copy = SceneObject::Instantiate(tmpl, &parent);
  EXPECT_EQ(copy.Name(), "Coin");
  EXPECT_NE(copy.InstanceId(), tmpl.InstanceId());
  EXPECT_FALSE(copy.IsTemplate());
  EXPECT_EQ(copy.Parent(), &parent);
  EXPECT_EQ(copy.GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
  ASSERT_EQ(copy.ChildCount(), 2u);
  EXPECT_EQ(copy.Child(0).Name(), "Hidden");
  EXPECT_FALSE(copy.Child(0).ActiveSelf());
  EXPECT_EQ(copy.Child(1).Name(), "Glow");
  EXPECT_EQ(copy.Layer(), "UI");
  EXPECT_EQ(copy.Child(0).Layer(), "Water");
  EXPECT_EQ(copy.Child(1).Layer(), "UI");
  Counted* cb = copy.GetBehaviour<Counted>();
  ASSERT_NE(cb, nullptr);
  EXPECT_NE(cb, tmpl.GetBehaviour<Counted>());
  EXPECT_EQ(cb->value, 5);
  EXPECT_EQ(&cb->Owner(), &copy);
  EXPECT_EQ(counters.awake, 1);
  // The template's own value is still 0 as it never woke, so 2 must come from the copy's OnAwake,
  // run after both children were attached.
  EXPECT_EQ(cb->childrenAtAwake, 2u);
  EXPECT_THROW(copy.Child(2), std::out_of_range);

  // With true the template's position is taken as a world position, so x stays 1 despite the
  // parent at 10, which makes the local x -9.
  SceneObject& world = SceneObject::Instantiate(tmpl, &parent, true);
  EXPECT_EQ(world.GetTransform().Position(), (Vector3{1, 2, 3}));
}

TEST_F(SceneTest, FailedCloneLeavesNothingBehind) {
  SceneObject& tmpl = graph.CreateTemplate("T");
  // The behaviour that cannot be copied sits on the child, so the failure comes from below the
  // root, and the root's copy must not remain either.
  SceneObject::Create("Child", &tmpl).AddBehaviour<NotCopyable>();
  const std::size_t before = graph.ObjectCount();
  EXPECT_THROW(SceneObject::Instantiate(tmpl), std::logic_error);
  EXPECT_EQ(graph.ObjectCount(), before);
  EXPECT_TRUE(graph.ActiveScene().RootObjects().empty());
}

TEST_F(SceneTest, SetParentKeepsWorldPlacementOrLocalValues) {
  SceneObject& p = SceneObject::Create("P");
  p.GetTransform().SetLocalPosition({10, 0, 0});
  p.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  p.GetTransform().SetLocalScale({2, 2, 2});
  SceneObject& a = SceneObject::Create("A");
  a.GetTransform().SetLocalPosition({1, 2, 3});
  // Keeping the world placement means recomputing the local values: under a parent scaled by 2, a
  // world scale of 1 needs a local scale of 0.5.
  a.SetParent(&p, true);
  const Vector3 w = a.GetTransform().Position();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  EXPECT_NEAR(w.z, 3, 1e-5);
  EXPECT_NEAR(a.GetTransform().LossyScale().x, 1, 1e-6);

  SceneObject& b = SceneObject::Create("B");
  b.GetTransform().SetLocalPosition({1, 0, 0});
  b.SetParent(&p, false);
  EXPECT_EQ(b.GetTransform().LocalPosition(), (Vector3{1, 0, 0}));
  const Vector3 bw = b.GetTransform().Position();  // (1,0,0) scaled 2, turned 90 about y, moved by 10
  EXPECT_NEAR(bw.x, 10, 1e-5);
  // Scaling gives (2, 0, 0), the turn takes +x to -z giving (0, 0, -2), and the move gives (10, 0,
  // -2).
  EXPECT_NEAR(bw.z, -2, 1e-5);

  // b is already a child of p, so this would close a loop in the tree.
  EXPECT_THROW(p.SetParent(&b), std::invalid_argument);
  EXPECT_THROW(p.SetParent(&p), std::invalid_argument);
  b.SetParent(nullptr);
  EXPECT_EQ(b.Parent(), nullptr);
  EXPECT_EQ(b.GetScene(), &graph.ActiveScene());
  // A live object cannot be moved under a template.
  EXPECT_THROW(b.SetParent(&graph.CreateTemplate("T")), std::logic_error);
}

TEST_F(SceneTest, TransformPointRoundTrips) {
  SceneObject& p = SceneObject::Create("P");
  p.GetTransform().SetLocalPosition({3, -1, 2});
  p.GetTransform().SetLocalRotation(Quaternion::Euler(30, 45, 60));
  // Uneven scale above a rotated child shears the child's space, which one position, rotation and
  // scale cannot express; the inverse has to undo the levels one by one.
  p.GetTransform().SetLocalScale({2, 0.5f, 1.5f});
  SceneObject& c = SceneObject::Create("C", &p);
  c.GetTransform().SetLocalRotation(Quaternion::Euler(-10, 5, 80));
  const Vector3 v{0.25f, -4, 7};
  const Vector3 back = c.GetTransform().InverseTransformPoint(c.GetTransform().TransformPoint(v));
  EXPECT_NEAR(back.x, v.x, 1e-4);
  EXPECT_NEAR(back.y, v.y, 1e-4);
  EXPECT_NEAR(back.z, v.z, 1e-4);
  c.GetTransform().SetPosition({5, 5, 5});
  const Vector3 w = c.GetTransform().Position();
  EXPECT_NEAR(w.x, 5, 1e-4);
  EXPECT_NEAR(w.y, 5, 1e-4);
  EXPECT_NEAR(w.z, 5, 1e-4);
}

TEST_F(SceneTest, UpdatePassSkipsInactiveDisabledAndNewBehaviours) {
  test::ConsoleCapture console;
  SceneObject& a = SceneObject::Create("A");
  Counted& ca = a.AddBehaviour<Counted>(&counters);
  SceneObject& off = SceneObject::Create("Off");
  off.AddBehaviour<Counted>(&counters);
  off.SetActive(false);
  SceneObject& disabled = SceneObject::Create("Disabled");
  disabled.AddBehaviour<Counted>(&counters).SetEnabled(false);
  SceneObject& thrower = SceneObject::Create("Thrower");
  thrower.AddBehaviour<Counted>(&counters).onUpdate = [](Counted&) { throw std::runtime_error("bad frame"); };
  ca.onUpdate = [&](Counted& self) {
    // Depends on A updating before Thrower: A then sees a count of 1 in the first pass. In the
    // second pass it sees 3, so no further object is made.
    if (self.counters->update == 1) SceneObject::Create("New").AddBehaviour<Counted>(self.counters);
  };
  graph.RunUpdate();
  EXPECT_EQ(counters.start, 2);   // A and Thrower
  EXPECT_EQ(counters.update, 2);  // the new one waits for the next pass
  EXPECT_TRUE(console.Contains(LogLevel::Error, "/Thrower: bad frame"));
  graph.RunUpdate();
  EXPECT_EQ(counters.start, 3);
  // The first pass counted 2; the second adds A, Thrower and New. Thrower runs again, so an
  // exception does not disable its behaviour.
  EXPECT_EQ(counters.update, 5);
}

}  // namespace
}  // namespace Engine
