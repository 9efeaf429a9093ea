/*
 * Fixes the rules of the entity tree: attaching, awakening, disposing, pooling and references. The
 * small entity classes have systems that write to one shared list, so a test reads the order of
 * lifecycle calls from that list. Systems run only if the fixture's catalogue names them, and
 * building the catalogue also empties the list. Tests that look at an entity after its disposal
 * hold a counted reference or rely on the pool to keep it in memory.
 */
#include "framework/entity.h"

#include <gtest/gtest.h>

#include "support/framework_fixture.h"

using namespace Velloran;

namespace {

// Shared by all the systems below. A test clears it again after its preparation when only the
// later calls matter.
std::vector<std::string> events;

class Base : public Entity, public IAwake, public IDestroy {};
// Adds nothing to Base, so a lookup or system that went by inheritance instead of exact class
// would show up at once.
class Derived final : public Base {};
class Leaf final : public Entity, public IAwake, public IDestroy {};
class Pooled final : public Entity {};
// Members that belong in a serialised form are also kept in the owner's lists.
class Saved final : public Entity, public ISerializeToEntity {};
class WithArg final : public Entity, public IAwakeArgs<int> {
 public:
  int value = 0;
};
// Has a destroy system but no awake system, so creating a Node logs nothing. Its name is set after
// creation and serves to tell destroy entries apart.
class Node final : public Entity, public IDestroy {
 public:
  std::string name;
};

class BaseAwake final : public AwakeSystem<Base> {
 protected:
  void Awake(Base*) override { events.push_back("awake Base"); }
};
class LeafAwake final : public AwakeSystem<Leaf> {
 protected:
  // Records the registration flag as it stands during the awake, which is the only moment that
  // proves the order of the two steps.
  void Awake(Leaf* self) override { events.push_back("awake Leaf registered=" + std::to_string(self->IsRegister())); }
};
class LeafDestroy final : public DestroySystem<Leaf> {
 protected:
  void Destroy(Leaf*) override { events.push_back("destroy Leaf"); }
};
class WithArgAwake final : public AwakeSystem<WithArg, int> {
 protected:
  void Awake(WithArg* self, int v) override { self->value = v; }
};
class NodeDestroy final : public DestroySystem<Node> {
 protected:
  void Destroy(Node* self) override { events.push_back("destroy " + self->name); }
};

class EntityTest : public testsupport::FrameworkFixture {
 protected:
  TypeTable Catalogue() override {
    events.clear();
    return {SystemRow<BaseAwake>(), SystemRow<LeafAwake>(), SystemRow<LeafDestroy>(), SystemRow<WithArgAwake>(),
            SystemRow<NodeDestroy>()};
  }
};

TEST_F(EntityTest, RootSceneIsItsOwnParentAndDomain) {
  // The root is its own parent and domain, so code that walks up the tree must stop where an
  // entity equals its parent; it never meets null there.
  EntityScene* scene = Scene();
  EXPECT_EQ(scene->Parent(), scene);
  EXPECT_EQ(scene->Domain(), scene);
  EXPECT_EQ(scene->Id(), scene->InstanceId());
  EXPECT_EQ(scene->SceneName, "RootScene");
  EXPECT_EQ(Root::Instance()->Get(scene->InstanceId()), scene);
}

TEST_F(EntityTest, ComponentsAreKeyedByExactClass) {
  // BaseAwake is in the catalogue, yet it stays silent for a Derived component.
  auto* d = Scene()->AddComponent<Derived>();
  EXPECT_EQ(Scene()->GetComponent<Derived>(), d);
  EXPECT_EQ(Scene()->GetComponent<Base>(), nullptr);
  // Systems of the base class do not serve the derived class.
  EXPECT_TRUE(events.empty());
  // FAIL is reached only if the second add does not throw. The check after the block shows that
  // the refused add left the first component in place.
  try {
    Scene()->AddComponent<Derived>();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "entity already has component: " + FullTypeName<Derived>());
  }
  EXPECT_EQ(Scene()->GetComponent<Derived>(), d);
}

TEST_F(EntityTest, EntityIsRegisteredBeforeItsAwakeRuns) {
  Scene()->AddChild<Leaf>();
  EXPECT_EQ(events, (std::vector<std::string>{"awake Leaf registered=1"}));
}

TEST_F(EntityTest, AwakeWithArgumentsRunsOnlyTheMatchingKind) {
  auto* w = Scene()->AddChild<WithArg, int>(5);
  EXPECT_EQ(w->value, 5);
  auto* leaf = Scene()->AddChild<Leaf>();
  events.clear();
  // Leaf has only an awake without arguments. Calling the kind that takes an int finds no match,
  // runs nothing and raises no error.
  Events()->Awake<int>(leaf, 5);
  EXPECT_TRUE(events.empty());
}

TEST_F(EntityTest, DisposeOrderComponentsThenChildrenThenOwnDestroy) {
  auto* parent = Scene()->AddChild<Node>();
  parent->name = "parent";
  for (const char* n : {"c1", "c2"}) {
    auto* c = parent->AddChild<Node>();
    c->name = n;
  }
  auto* comp = parent->AddComponent<Leaf>();
  events.clear();
  // Read before the disposal, since the entity is looked up under it afterwards.
  std::int64_t id = parent->InstanceId();
  // Held so that they can be inspected after disposal (their owners let go).
  Ref<Node> keepParent(parent);
  Ref<Leaf> keepComp(comp);
  parent->Dispose();
  // The component was added after both children but is destroyed before them, so the order goes by
  // kind first. The children follow in the order they were added, and the owner's own destroy
  // comes last.
  EXPECT_EQ(events, (std::vector<std::string>{"destroy Leaf", "destroy c1", "destroy c2", "destroy parent"}));
  EXPECT_TRUE(parent->IsDisposed());
  EXPECT_TRUE(comp->IsDisposed());
  EXPECT_EQ(Root::Instance()->Get(id), nullptr);
  EXPECT_EQ(Scene()->GetChildEntity(parent->Id()), nullptr);
  parent->Dispose();  // second dispose does nothing
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(EntityTest, LastComponentRemovedLeavesNoMap) {
  auto* owner = Scene()->AddChild<Node>();
  owner->AddComponent<Leaf>();
  owner->RemoveComponent<Leaf>();
  EXPECT_FALSE(owner->HasComponentsMap());
}

TEST_F(EntityTest, StaleComponentReferenceRemovesNothing) {
  auto* owner = Scene()->AddChild<Node>();
  EntityRef<Leaf> stale(owner->AddComponent<Leaf>());
  // Keeps the removed component in memory, so that the call below passes a valid pointer to a dead
  // entity.
  Ref<Leaf> keep(stale.Get());
  owner->RemoveComponent<Leaf>();
  auto* fresh = owner->AddComponent<Leaf>();
  // Removal goes by identity, not by class alone: the old Leaf does not match the new one, which
  // stays attached.
  owner->RemoveComponent(keep.Get());
  EXPECT_EQ(owner->GetComponent<Leaf>(), fresh);
  EXPECT_FALSE(stale);
}

TEST_F(EntityTest, PooledEntityReturnsToThePoolAndComesBackFresh) {
  auto* p = Scene()->AddChildFromPool<Pooled>();
  Entity* raw = p;
  p->Dispose();
  EXPECT_EQ(ObjectPool::Instance()->IdleCount(typeid(Pooled)), 1u);
  auto* again = Scene()->AddChildFromPool<Pooled>();
  // The pool returns the same address, so a raw pointer cannot tell one life of an entity from the
  // next.
  EXPECT_EQ(again, raw);
  EXPECT_TRUE(again->IsFromPool());
  EXPECT_FALSE(again->IsDisposed());
}

// An entity made again from the pool, and the containers its first life gave
// back, carry nothing of that life: no members, no old lists, no old identity.
TEST_F(EntityTest, PooledEntityAndItsContainersComeBackClean) {
  auto* first = Scene()->AddChildFromPool<Pooled>();
  first->AddComponent<Leaf>();
  first->AddComponent<Saved>();
  first->AddChild<Leaf>();
  first->AddChild<Saved>();
  // Both references are taken in the first life and must stay empty even after the same object is
  // in use again.
  EntityRef<Pooled> firstLife(first);
  EntityRef<Entity> member(first->GetComponent<Saved>());
  const std::int64_t firstInstance = first->InstanceId();
  first->Dispose();
  // Reading through the pointer after Dispose works here because the pool still owns the object.
  EXPECT_EQ(first->Status(), 0);
  EXPECT_FALSE(first->HasComponentsMap());
  EXPECT_FALSE(first->HasChildrenMap());

  auto* again = Scene()->AddChildFromPool<Pooled>();
  ASSERT_EQ(again, first);
  // An exact match of the whole status, so any flag left over from the first life fails the test.
  EXPECT_EQ(again->Status(), static_cast<std::uint8_t>(EntityStatus::IsFromPool) |
                                 static_cast<std::uint8_t>(EntityStatus::IsRegister) |
                                 static_cast<std::uint8_t>(EntityStatus::IsCreated) |
                                 static_cast<std::uint8_t>(EntityStatus::IsNew));
  // The new instance id is what separates the two lives and keeps references to the first one
  // empty, although the address is the same.
  EXPECT_NE(again->InstanceId(), firstInstance);
  EXPECT_EQ(again->Parent(), Scene());
  EXPECT_FALSE(again->HasComponentsMap());
  EXPECT_FALSE(again->HasChildrenMap());
  EXPECT_EQ(again->GetComponent<Leaf>(), nullptr);
  EXPECT_EQ(again->GetComponent<Saved>(), nullptr);
  EXPECT_FALSE(firstLife);
  EXPECT_FALSE(member);

  // New members go into containers from the pool, which hold only them.
  auto* saved = again->AddComponent<Saved>();
  auto* child = again->AddChild<Leaf>();
  EXPECT_EQ(again->ComponentList(), (std::vector<Entity*>{saved}));
  EXPECT_EQ(again->ChildList(), (std::vector<Entity*>{child}));
  // A second owner with a child of its own shows that containers handed out by the pool are not
  // shared between entities.
  auto* other = Scene()->AddChild<Node>();
  auto* otherSaved = other->AddChild<Saved>();
  EXPECT_EQ(other->ChildList(), (std::vector<Entity*>{otherSaved}));
  EXPECT_EQ(other->ComponentCount(), 0u);
  again->RemoveComponent<Saved>();
  EXPECT_FALSE(again->HasComponentsMap());
  EXPECT_EQ(again->ChildList(), (std::vector<Entity*>{child}));
}

TEST_F(EntityTest, PoolQueueCapsAt1001) {
  // Of 1002 idle entities the pool keeps 1001; the one beyond the cap is not stored.
  for (int i = 0; i < 1002; ++i) ObjectPool::Instance()->Recycle(MakeRef<Pooled>());
  EXPECT_EQ(ObjectPool::Instance()->IdleCount(typeid(Pooled)), 1001u);
}

TEST_F(EntityTest, AttachErrorsNameTheClasses) {
  // Neither node is ever attached, so neither has a domain. That makes orphan an unsuitable
  // parent, and loose stays free for each attempt in turn.
  Ref<Node> loose = MakeRef<Node>();
  Ref<Node> orphan = MakeRef<Node>();
  struct Case {
    Entity* parent;
    const char* message;
  } cases[] = {
      {nullptr, "cant set parent null: Node"},
      {loose.Get(), "cant set parent self: Node"},
      {orphan.Get(), "cant set parent because parent domain is null: Node Node"},
  };
  for (const Case& c : cases) {
    try {
      loose->SetParent(c.parent);
      ADD_FAILURE() << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  EXPECT_THROW(loose->SetDomain(nullptr), std::runtime_error);
}

TEST_F(EntityTest, DuplicateChildIdIsRefusedWithoutHalfAttaching) {
  auto* a = Scene()->AddChildWithId<Node>(77);
  Ref<Node> c = MakeRef<Node>();
  c->SetId(77);
  EXPECT_THROW(Scene()->AddChild(c.Get()), std::runtime_error);
  EXPECT_EQ(Scene()->GetChildEntity(77), a);
  // The id clash has to be found before anything is changed: the refused node still has no parent
  // and no instance id.
  EXPECT_EQ(c->Parent(), nullptr);
  EXPECT_EQ(c->InstanceId(), 0);
  // A new entity under a taken id: refused before it is registered or awoken.
  const std::size_t live = Root::Instance()->AllEntities().Count();
  try {
    Scene()->AddChildWithId<Leaf>(77);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "entity already has child: 77 EntityScene Leaf");
  }
  EXPECT_EQ(Scene()->GetChildEntity(77), a);
  // An unchanged count shows that the refused Leaf never stayed in the registry, and the empty
  // event list that it was not awoken.
  EXPECT_EQ(Root::Instance()->AllEntities().Count(), live);
  EXPECT_TRUE(events.empty());
}

TEST_F(EntityTest, MovingBetweenComponentAndChildLeavesTheOldContainer) {
  auto* owner = Scene()->AddChild<Node>();
  auto* leaf = owner->AddComponent<Leaf>();
  // Adding an attached entity elsewhere moves it: the same object leaves the component map and
  // appears among the children, and the later AddComponent takes it back.
  owner->AddChild(leaf);
  EXPECT_EQ(owner->GetComponent<Leaf>(), nullptr);
  EXPECT_EQ(owner->GetChild<Leaf>(leaf->Id()), leaf);
  owner->AddComponent(leaf);
  EXPECT_EQ(owner->GetChild<Leaf>(leaf->Id()), nullptr);
  EXPECT_EQ(owner->GetComponent<Leaf>(), leaf);
}

TEST_F(EntityTest, EntityRefResolvesToNullAfterDispose) {
  auto* n = Scene()->AddChild<Node>();
  EntityRef<Node> ref(n);
  EXPECT_EQ(ref.Get(), n);
  n->Dispose();
  EXPECT_EQ(ref.Get(), nullptr);
  // Access through a dead reference throws instead of following null. Code that may outlive the
  // entity has to test the reference first.
  EXPECT_THROW((void)ref->name, std::runtime_error);
}

TEST_F(EntityTest, SuspendedCoroutineHoldingAnEntityStopsQuietlyAfterDispose) {
  auto* n = Scene()->AddChild<Node>();
  ET::ETTask gate = ET::ETTask::Create();
  bool reached = false;
  // The reference is passed by value, so it lives in the coroutine's own frame across the
  // suspension. The gate is only borrowed and must outlast the body.
  auto body = [&](EntityRef<Node> self, ET::ETTask& g) -> ET::ETTask {
    co_await ET::ETTask(g);
    if (!self) co_return;
    reached = true;
  };
  body(EntityRef<Node>(n), gate).Forget();
  // Disposing the scene takes its child node with it while the body is still waiting.
  Scene()->Dispose();
  // Resumes the body, which finds its reference empty and returns before it sets the flag.
  gate.SetResult();
  EXPECT_FALSE(reached);
}

}  // namespace
