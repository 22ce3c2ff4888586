/*
 * Tests TEffect::Load inside a ResSandbox. Each description is XML text registered as an embedded
 * file and then loaded back. The cases cover the defaults of an empty top element, the attributes
 * of every parameter element, image names resolved against resources the sandbox has loaded, and
 * files that are missing or hold no element.
 */
#include "framework/particles/Effect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/platform/Embedded.h"
#include "support/ResSandbox.h"

namespace {

// Registers an effect description with the given parameter elements and loads it.
TEffectPtr LoadDescription(const std::string& body, const std::string& top = "effect") {
  // The top element's name is free; the defaults test uses "Whatever" and still gets an effect.
  const std::string text = "<?xml version=\"1.0\"?>\n<" + top + ">\n" + body + "\n</" + top + ">\n";
  // Every call uses the same path, and the cases in ReadsEveryParameterElement load one after
  // another under it.
  RegisterEmbeddedFile("fx/test.xml", std::vector<std::uint8_t>(text.begin(), text.end()));
  return TEffect::Load("fx/test.xml");
}

// Turns a TRange into a std::pair, so one EXPECT_EQ compares and prints both ends.
template <class T>
std::pair<T, T> Pair(const TRange<T>& r) {
  return {r.min, r.max};
}

TEST(EffectLoad, EmptyDescriptionTakesTheReadersDefaults) {
  ResSandbox sandbox;
  TEffectPtr e = LoadDescription("", "Whatever");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->genSpeed, 0);
  EXPECT_EQ(e->blend, 0);
  for (const TRange<float>* r : {&e->posX, &e->posY, &e->speedX, &e->speedY, &e->dir, &e->speed,
                                 &e->rotation, &e->shadowDist, &e->animSpeed, &e->frame})
    EXPECT_EQ(Pair(*r), std::pair(0.0f, 0.0f));
  EXPECT_EQ(Pair(e->lifeTime), std::pair(0, 0));
  // Scales default to 1, not 0, unlike the other ranges.
  EXPECT_EQ(Pair(e->scaleX), std::pair(1.0f, 1.0f));
  EXPECT_EQ(Pair(e->scaleY), std::pair(1.0f, 1.0f));
  EXPECT_EQ(std::tie(e->scaleStart, e->scaleEnd, e->scaleStart2, e->scaleEnd2),
            std::tuple(1.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(e->timeOut, 0);
  EXPECT_EQ(e->timeDelay, 0);
  EXPECT_EQ(e->gravX, 0);
  EXPECT_EQ(e->gravY, 0);
  EXPECT_EQ(e->image, nullptr);
  EXPECT_EQ(e->animId, "");
  EXPECT_EQ(e->child, "");
  EXPECT_FALSE(e->heritage.has_value());
  EXPECT_EQ(e->shadow + e->glowing + e->trajectory + e->animDirRand, 0);
  ASSERT_NE(e->color, nullptr);
  const TColor& c = *e->color;
  EXPECT_EQ(std::tie(c.startR, c.startG, c.startB, c.startAlpha), std::tuple(0, 0, 0, 0.0f));
  EXPECT_EQ(std::tie(c.endR, c.endG, c.endB, c.endAlpha), std::tuple(0, 0, 0, 0.0f));
  EXPECT_EQ(c.useAlpha, 1) << "the colour always sets the alpha, so such particles are invisible";
}

TEST(EffectLoad, ReadsEveryParameterElement) {
  struct Case {
    std::string body;
    std::function<void(const TEffect&)> check;
  };
  const std::vector<Case> cases = {
      {R"(<PosX min="-4" max="4.5"/><PosY min="1" max="2"/>)",
       [](const TEffect& e) {
         EXPECT_EQ(Pair(e.posX), std::pair(-4.0f, 4.5f));
         EXPECT_EQ(Pair(e.posY), std::pair(1.0f, 2.0f));
       }},
      {R"(<posx min="3" max="5"/><GENSPEED value="2.5e1"/>)",
       [](const TEffect& e) {
         EXPECT_EQ(Pair(e.posX), std::pair(3.0f, 5.0f)) << "names in any case";
         EXPECT_EQ(e.genSpeed, 25);
       }},
      {R"(<Scale start="2" end="0.5"/>)",
       [](const TEffect& e) {
         EXPECT_EQ(std::tie(e.scaleStart, e.scaleStart2), std::tuple(2.0f, 2.0f));
         EXPECT_EQ(std::tie(e.scaleEnd, e.scaleEnd2), std::tuple(0.5f, 0.5f));
       }},
      {R"(<Scale start="2" end="0.5" start2="3" end2="1"/>)",
       [](const TEffect& e) {
         EXPECT_EQ(std::tie(e.scaleStart, e.scaleStart2), std::tuple(2.0f, 3.0f));
         EXPECT_EQ(std::tie(e.scaleEnd, e.scaleEnd2), std::tuple(0.5f, 1.0f));
       }},
      {R"(<LifeTime min="15.9" max="-3.7"/><TimeOut value="1000.9"/><TimeDelay value="500"/>)",
       [](const TEffect& e) {
         EXPECT_EQ(Pair(e.lifeTime), std::pair(15, -3)) << "truncated toward zero";
         EXPECT_EQ(e.timeOut, 1000);
         EXPECT_EQ(e.timeDelay, 500);
       }},
      {R"(<Shadow enabled="1" min="2.9" max="5"/>)",
       [](const TEffect& e) {
         EXPECT_EQ(e.shadow, 1);
         EXPECT_EQ(Pair(e.shadowDist), std::pair(2.0f, 5.0f)) << "read as integers";
       }},
      {R"(<Image blend="4"/><Glowing enabled="1"/><Trajectory id="1"/><AnimDir rand="1"/>)",
       [](const TEffect& e) {
         EXPECT_EQ(e.blend, 4);
         EXPECT_EQ(e.glowing, 1);
         EXPECT_EQ(e.trajectory, 1);
         EXPECT_EQ(e.animDirRand, 1);
       }},
      {R"(<SpeedX min="-1" max="1"/><SpeedY min="-2" max="0"/><Speed min="3" max="4"/>
          <Dir min="80" max="100"/><Rotation min="-5" max="5"/>
          <GravitationX value="0.1"/><GravitationY value="-0.25"/>)",
       [](const TEffect& e) {
         EXPECT_EQ(Pair(e.speedX), std::pair(-1.0f, 1.0f));
         EXPECT_EQ(Pair(e.speedY), std::pair(-2.0f, 0.0f));
         EXPECT_EQ(Pair(e.speed), std::pair(3.0f, 4.0f));
         EXPECT_EQ(Pair(e.dir), std::pair(80.0f, 100.0f));
         EXPECT_EQ(Pair(e.rotation), std::pair(-5.0f, 5.0f));
         EXPECT_FLOAT_EQ(e.gravX, 0.1f);
         EXPECT_FLOAT_EQ(e.gravY, -0.25f);
       }},
      {R"(<ScaleX min="0.5" max="2"/><ScaleY min="3" max="3"/><Frame min="1" max="3"/>
          <AnimSpeed min="40" max="60"/>)",
       [](const TEffect& e) {
         EXPECT_EQ(Pair(e.scaleX), std::pair(0.5f, 2.0f));
         EXPECT_EQ(Pair(e.scaleY), std::pair(3.0f, 3.0f));
         EXPECT_EQ(Pair(e.frame), std::pair(1.0f, 3.0f));
         EXPECT_EQ(Pair(e.animSpeed), std::pair(40.0f, 60.0f));
       }},
      {R"(<Red start="200" end="10"/><Green start="100"/><Blue end="255"/>
          <Alpha start="0.5" end="1"/>)",
       [](const TEffect& e) {
         const TColor& c = *e.color;
         EXPECT_EQ(std::tie(c.r, c.g, c.b), std::tuple(200, 100, 0));
         EXPECT_EQ(std::tie(c.startR, c.startG, c.startB), std::tuple(200, 100, 0));
         EXPECT_EQ(std::tie(c.endR, c.endG, c.endB), std::tuple(10, 0, 255));
         EXPECT_EQ(std::tie(c.startAlpha, c.endAlpha, c.alpha), std::tuple(0.5f, 1.0f, 0.5f));
       }},
      {R"(<Heritage><a name="colorRed"/><b name=""/><c/><d name="colorblue"/></Heritage>
          <Child name="Sparks"/>)",
       [](const TEffect& e) {
         ASSERT_TRUE(e.heritage.has_value());
         EXPECT_EQ(*e.heritage, (std::vector<std::string>{"colorRed", "colorblue"}));
         EXPECT_EQ(e.child, "Sparks");
       }},
      {R"(<Heritage/>)",
       [](const TEffect& e) {
         ASSERT_TRUE(e.heritage.has_value()) << "an empty element still makes a list";
         EXPECT_TRUE(e.heritage->empty());
       }},
      {R"(<Sub><GenSpeed value="9"/></Sub>)",
       [](const TEffect& e) { EXPECT_EQ(e.genSpeed, 0) << "only elements right below the top"; }},
  };
  // One sandbox serves every case in turn.
  ResSandbox sandbox;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    TEffectPtr e = LoadDescription(c.body);
    ASSERT_NE(e, nullptr);
    c.check(*e);
  }
}

TEST(EffectLoad, ImageIsALoadedImageOrTheIdOfALoadedStrip) {
  ResSandbox sandbox;
  // A still image is matched whatever the case ("SPARK" finds "spark"). A strip name sets animId
  // as written in the description. "cold" is declared to the manager but resolves to neither, and
  // so does an unknown name.
  auto still = sandbox.LoadedImage("spark", 4, 4);
  sandbox.LoadedStrip("flame", 3, 50, 1);
  sandbox.manager().ResLoadImage("images/cold.png", "cold", "later", 0, 0, 0, "images/0");
  struct Case {
    std::string value;
    bool image;
    std::string animId;
  };
  const std::vector<Case> cases = {
      {"SPARK", true, ""}, {"Flame", false, "Flame"}, {"cold", false, ""}, {"nothing", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TEffectPtr e = LoadDescription("<Image value=\"" + c.value + "\"/>");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->image, c.image ? still->Image() : nullptr);
    EXPECT_EQ(e->animId, c.animId);
  }
}

TEST(EffectLoad, FileThatCannotBeReadGivesNoEffect) {
  ResSandbox sandbox;
  EXPECT_EQ(TEffect::Load("fx/missing.xml"), nullptr);
  // Text with no element gives no effect, the same as a missing file.
  const std::string text = "no element here";
  RegisterEmbeddedFile("fx/empty.xml", std::vector<std::uint8_t>(text.begin(), text.end()));
  EXPECT_EQ(TEffect::Load("fx/empty.xml"), nullptr);
}

}  // namespace
