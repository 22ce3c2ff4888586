/*
 * Tests CParticleSystem's frame order and how it copes with changes made while it runs. Update
 * first removes particles whose lifetime has run out, then updates every action, then applies the
 * actions one after another, each to every remaining particle. An action that ended in its update
 * is still applied in that frame, then dropped. Emits, clears and added actions made from inside
 * an Apply, and even a nested Update, take effect in the running walk without upsetting it. The
 * last tests cover shared colours and drawing order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SpriteStrips.h"
#include "game/foundation/Particle.h"
#include "game/foundation/ParticleActions.h"
#include "support/OffscreenScreen.h"

namespace {

// A lifetime of 0 never ends. x tags the particle so the log shows which one an action reached.
CParticlePtr Particle(int lifetime, float x = 0) {
  return CParticle::Create(std::make_shared<CImage>(), Vector2(x, 0), 0,
                           static_cast<float>(lifetime));
}

// An action that logs what the system asks of it and can run a hook on each call.
class ProbeAction : public CParticleSystemAction {
 public:
  // The log is held by reference and must outlive the action. Actions created inside a hook write
  // to the same log.
  ProbeAction(std::string name, std::vector<std::string>& log)
      : name_(std::move(name)), log_(log) {}

  std::function<void(const CParticlePtr&)> onApply;
  std::function<void()> onUpdate;

  // The hook runs after logging, so an action can mark itself dead during its own update.
  void Update(float dt) override {
    log_.push_back(name_ + ".update");
    if (onUpdate) onUpdate();
  }
  // The particle's x is cut to an int to name it in the log.
  void Apply(const CParticlePtr& p) override {
    log_.push_back(name_ + ".apply@" + std::to_string(static_cast<int>(p->GetPos()->x)));
    if (onApply) onApply(p);
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

std::vector<int> Xs(const CParticleSystem& system) {
  std::vector<int> xs;
  for (const CParticlePtr& p : system.particles.Items()) xs.push_back(static_cast<int>(p->pos->x));
  return xs;
}

}  // namespace

// Lifetime 400 ends exactly at an update of 400, so particle 2 is gone before any Apply. Both
// updates come before all the applies, and the applies go action by action.
TEST(ParticleSystem, UpdateRemovesTheDeadBeforeTheActionsSeeThem) {
  std::vector<std::string> log;
  CParticleSystem system;
  system.Emit(Particle(1000, 1));
  system.Emit(Particle(400, 2));  // dies in the first update
  system.Emit(Particle(0, 3));
  auto a = std::make_shared<ProbeAction>("a", log);
  auto b = std::make_shared<ProbeAction>("b", log);
  system.AddAction(a);
  system.AddAction(b);
  system.Update(400);
  EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "a.apply@1", "a.apply@3",
                                           "b.apply@1", "b.apply@3"}));
  EXPECT_EQ(system.EnumParticles(), 2);

  // Lifetime 1000 in steps of 400: dead and gone in the third update.
  std::vector<int> counts;
  for (int i = 0; i < 2; ++i) {
    system.Update(400);
    counts.push_back(system.EnumParticles());
  }
  EXPECT_EQ(counts, (std::vector<int>{2, 1}));
  EXPECT_EQ(Xs(system), (std::vector<int>{3}));
}

TEST(ParticleSystem, FinishedActionsAreAppliedOnceMoreThenDropped) {
  std::vector<std::string> log;
  CParticleSystem system;
  system.Emit(Particle(0, 7));
  auto ending = std::make_shared<ProbeAction>("end", log);
  // The action ends during its update, but it is still applied in that frame.
  ending->onUpdate = [&] { ending->SetDead(1); };
  system.AddAction(ending);
  system.Update(16);
  EXPECT_EQ(log, (std::vector<std::string>{"end.update", "end.apply@7"}));
  log.clear();
  system.Update(16);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(system.actions.Count(), 0);
}

TEST(ParticleSystem, SurvivesChangesMadeDuringItsWalks) {
  struct Case {
    const char* name;
    // What the first action does when it is applied to the particle at x = 2.
    std::function<void(CParticleSystem&, std::vector<std::string>&)> change;
    std::vector<std::string> log;
    std::vector<int> particlesAfter;
    int actionsAfter;
  };
  // An emit is reached by both actions in the same walk. ClearParticles ends the walk, and later
  // actions find no particles. ClearActions lets the current action finish, but b is never
  // applied. An action added during the walk is applied after b in the same frame.
  const Case cases[] = {
      {"emit_is_reached_in_the_same_walk",
       [](CParticleSystem& s, std::vector<std::string>&) { s.Emit(Particle(0, 9)); },
       {"a.apply@1", "a.apply@2", "a.apply@3", "a.apply@9", "b.apply@1", "b.apply@2",
        "b.apply@3", "b.apply@9"},
       {1, 2, 3, 9},
       2},
      {"clear_particles_skips_the_rest",
       [](CParticleSystem& s, std::vector<std::string>&) { s.ClearParticles(); },
       {"a.apply@1", "a.apply@2"},
       {},
       2},
      {"clear_and_emit",
       [](CParticleSystem& s, std::vector<std::string>&) {
         s.ClearParticles();
         s.Emit(Particle(0, 8));
       },
       {"a.apply@1", "a.apply@2", "a.apply@8", "b.apply@8"},
       {8},
       2},
      {"clear_actions_stops_the_later_ones",
       [](CParticleSystem& s, std::vector<std::string>&) { s.ClearActions(); },
       {"a.apply@1", "a.apply@2", "a.apply@3"},
       {1, 2, 3},
       0},
      {"clear_everything",
       [](CParticleSystem& s, std::vector<std::string>&) { s.Clear(); },
       {"a.apply@1", "a.apply@2"},
       {},
       0},
      {"an_added_action_is_applied_in_the_same_frame",
       [](CParticleSystem& s, std::vector<std::string>& log) {
         s.AddAction(std::make_shared<ProbeAction>("c", log));
       },
       {"a.apply@1", "a.apply@2", "a.apply@3", "b.apply@1", "b.apply@2", "b.apply@3",
        "c.apply@1", "c.apply@2", "c.apply@3"},
       {1, 2, 3},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    CParticleSystem system;
    for (int x : {1, 2, 3}) system.Emit(Particle(0, static_cast<float>(x)));
    auto a = std::make_shared<ProbeAction>("a", log);
    auto b = std::make_shared<ProbeAction>("b", log);
    bool done = false;
    // The change is made once, on reaching the second particle, even for cases that add more
    // particles.
    a->onApply = [&](const CParticlePtr& p) {
      if (!done && p->pos->x == 2) {
        done = true;
        c.change(system, log);
      }
    };
    system.AddAction(a);
    system.AddAction(b);
    // A step of 0 ages no particle, so every change seen comes from the hook.
    system.Update(0);
    std::vector<std::string> applies;
    // Only the applies are compared, since the update lines are the same in every case.
    for (const std::string& line : log)
      if (line.find(".apply") != std::string::npos) applies.push_back(line);
    EXPECT_EQ(applies, c.log);
    EXPECT_EQ(Xs(system), c.particlesAfter);
    EXPECT_EQ(system.actions.Count(), c.actionsAfter);
  }
}

TEST(ParticleSystem, AnUpdateFromInsideAnActionDoesNotUpsetTheOuterOne) {
  std::vector<std::string> log;
  auto system = std::make_shared<CParticleSystem>();
  system->Emit(Particle(1000, 1));
  system->Emit(Particle(0, 2));
  auto a = std::make_shared<ProbeAction>("a", log);
  int depth = 0;
  a->onApply = [&](const CParticlePtr&) {
    // The inner update of 2000 ms ends particle 1 (lifetime 1000) while the outer walk is on it.
    // depth stops the inner walk's own applies from nesting again.
    if (depth++ == 0) system->Update(2000);  // the inner update drops the first particle
  };
  system->AddAction(a);
  system->Update(0);
  EXPECT_EQ(Xs(*system), (std::vector<int>{2}));
  EXPECT_EQ(system->actions.Count(), 1);
}

TEST(ParticleSystem, SharedColourForEveryParticle) {
  CParticleSystem system;
  for (int x : {1, 2, 3}) system.Emit(Particle(0, static_cast<float>(x)));
  CColorPtr shared = CColor::Create(10, 20, 30, 40);
  // Every particle present now points at the one colour object.
  system.SetColorForEach(shared);
  const auto items = system.particles.Items();
  // SetCol writes the given channels into the shared object instead of replacing it, so shared->r
  // becomes 1.
  items[2]->SetCol(CColor::Create(1, 2, 3, 4));
  EXPECT_EQ(shared->r, 1);
  EXPECT_EQ(items[0]->GetCol(), shared);

  // Particles emitted later keep their own colour.
  CParticlePtr later = Particle(0, 4);
  // A particle emitted after SetColorForEach keeps its own colour object.
  system.Emit(later);
  later->SetCol(CColor::Create(9, 9, 9, 9));
  EXPECT_EQ(shared->r, 1);

  // A blend writes into the one shared object, once per particle.
  auto blend = CColorParticleAction::CreateColor(CColor::Create(0, 0, 0, 0),
                                                 CColor::Create(200, 200, 200, 200), 100);
  system.AddAction(blend);
  // At k = 0.5 the blend writes 100 into the shared object once per sharing particle, and once
  // into the later particle's own object.
  system.Update(50);
  EXPECT_EQ(shared->r, 100);
  EXPECT_EQ(later->GetCol()->r, 100);
  EXPECT_NE(later->GetCol(), shared);
}

TEST(ParticleSystem, ClearEmptiesBoth) {
  CParticleSystem system;
  system.Emit(Particle(0));
  system.Emit(Particle(0));
  system.AddAction(CTimedParticleAction::CreateTimed(100));
  EXPECT_EQ(system.EnumParticles(), 2);
  system.Clear();
  EXPECT_EQ(system.EnumParticles(), 0);
  EXPECT_EQ(system.actions.Count(), 0);
  system.Emit(Particle(0));
  EXPECT_EQ(system.EnumParticles(), 1);
}

class ParticleSystemDrawTest : public OffscreenScreenTest {
 protected:
  // Drawing state is reset so that later tests do not inherit it.
  void TearDown() override { ResetDrawingState(); }
};

TEST_F(ParticleSystemDrawTest, OlderParticlesAreDrawnFirst) {
  CParticleSystem system;
  const std::pair<std::uint32_t, float> squares[] = {{0xFFFF0000u, 100}, {0xFF00FF00u, 105}};
  for (auto [argb, x] : squares) {
    auto sprite = std::make_shared<CImage>();
    sprite->anim = Strip(1, 100, TAnimImage::MODE_LOOP, SolidImage(10, 10, argb));
    system.Emit(CParticle::Create(sprite, Vector2(x, 100), 0, 0));
  }
  system.Draw();
  Grab();
  // The 10-pixel squares at x 100 and 105 overlap. Red shows at 102, and green wins at 107 because
  // the later particle is drawn on top.
  ExpectPixels({{102, 105, 0xFF0000}, {107, 105, 0x00FF00}, {112, 105, 0x00FF00}});
}
