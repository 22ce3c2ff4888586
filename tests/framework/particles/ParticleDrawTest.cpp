/*
 * Drawing tests in the ParticleDrawTest fixture. Emitters built from Square effects are updated,
 * drawn with Draw, grabbed from the screen and checked pixel by pixel. The cases cover colour and
 * shadow, the effect's blend mode, dying particles whose child keeps drawing, the glow image, and
 * an effect declared in a resource manifest and loaded through the manager.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/particles/Emitter.h"
#include "framework/platform/Embedded.h"
#include "framework/res/Manifest.h"
#include "ParticleFixture.h"

namespace {

// The 8-bit channel at `shift`: 16 for red, 8 for green, 0 for blue.
std::uint32_t Channel(std::uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }

// An effect of one particle a second, each a 4 x 4 square of `argb` at the emitter, in a
// fixed colour.
TEffectPtr Square(std::uint32_t argb, int r, int g, int b, int lifetime) {
  auto e = std::make_shared<TEffect>();
  e->genSpeed = 1;
  e->lifeTime = {lifetime, lifetime};
  e->scaleX = e->scaleY = {1, 1};
  e->scaleStart = e->scaleEnd = e->scaleStart2 = e->scaleEnd2 = 1;
  e->image = SolidImage(4, 4, argb);
  e->color = ColorRGBA(r, g, b, 1);
  e->color->EndColor(r, g, b, 1);
  return e;
}

// After 1002 ms there is one particle at (100, 100). The shadow is the same square moved by 10, so
// (112, 112) falls in it and (120, 120) does not.
TEST_F(ParticleDrawTest, ParticlesDrawInTheirColourWithTheirShadow) {
  TEffectPtr e = Square(0xFFFFFFFF, 0, 0, 255, 10000);
  e->shadow = 1;
  e->shadowDist = {10, 10};
  TEmitterPtr emitter = TEmitter::Create(100, 100, e);
  UpdateAt(*emitter, 1);
  UpdateAt(*emitter, 1002);
  ASSERT_EQ(emitter->particles.size(), 1u);
  emitter->Draw();
  Grab();
  EXPECT_EQ(Pixel(101, 101), 0x0000FEu) << "the colour, kept below 255 by the colour object";
  const std::uint32_t shadow = Pixel(112, 112);
  EXPECT_NEAR(Channel(shadow, 16), 12, 2) << "the shadow colour at alpha 0.2";
  // Red equals blue here, so the shadow is grey rather than the particle's blue.
  EXPECT_EQ(Channel(shadow, 16), Channel(shadow, 0));
  EXPECT_EQ(Pixel(120, 120), 0u);
  float sx, sy;
  GetScale(sx, sy);
  EXPECT_EQ(std::tie(sx, sy), std::tuple(1.0f, 1.0f)) << "the emitter restores the state";
}

TEST_F(ParticleDrawTest, EffectBlendModeAppliesToEveryParticle) {
  struct Case {
    int blend;
    int red;  // two half-transparent particles on one spot
  };
  // Two particles at alpha 0.5: alpha blending gives about 127 and then 0.5 * 255 + 0.5 * 127 ≈
  // 191, while light blending adds them up to the top.
  const std::vector<Case> cases = {{ALPHABLEND, 190}, {LIGHTBLEND, 254}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blend);
    // Each case clears the screen and restarts the clock so the two runs do not mix.
    Cls();
    clock.Set(kStart);
    TEffectPtr e = Square(0xFFFFFFFF, 255, 0, 0, 10000);
    e->color = ColorRGBA(255, 0, 0, 0.5f);
    e->color->EndColor(255, 0, 0, 0.5f);
    e->blend = c.blend;
    TEmitterPtr emitter = TEmitter::Create(200, 200, e);
    UpdateAt(*emitter, 1);
    UpdateAt(*emitter, 2003);
    ASSERT_EQ(emitter->particles.size(), 2u);
    emitter->Draw();
    Grab();
    EXPECT_NEAR(static_cast<int>(Channel(Pixel(201, 201), 16)), c.red, 3);
  }
}

TEST_F(ParticleDrawTest, DyingParticleIsHiddenWhileItsChildStillDraws) {
  TEffectPtr sparks = Square(0xFFFFFFFF, 0, 255, 0, 10000);
  sparks->posX = {20, 20};
  LoadedEffect("sparks", sparks);
  TEffectPtr e = Square(0xFFFFFFFF, 255, 0, 0, 1500);
  e->child = "sparks";
  TEmitterPtr emitter = TEmitter::Create(300, 300, e);
  emitter->stopped = 0;
  UpdateAt(*emitter, 1);
  UpdateAt(*emitter, 1002);
  // Stopping right after the first particle keeps it the only parent.
  emitter->stopped = 1;
  UpdateAt(*emitter, 1003);
  UpdateAt(*emitter, 2004);
  emitter->Draw();
  Grab();
  EXPECT_EQ(Pixel(301, 301), 0xFE0000u) << "the parent while it lives";
  // The child emitted at 2004, 1001 ms after its clock started at 1003, and its particle sits 20
  // pixels right of the parent's.
  EXPECT_EQ(Pixel(321, 301), 0x00FE00u) << "its child's particle";

  Cls();
  // The parent's lifetime of 1500 from 1002 ends after 2502, so at 2503 it is dying.
  UpdateAt(*emitter, 2503);
  ASSERT_EQ(emitter->particles.size(), 1u);
  ASSERT_EQ(emitter->particles[0]->dying, 1);
  emitter->Draw();
  Grab();
  EXPECT_EQ(Pixel(301, 301), 0u) << "a dying particle is not drawn";
  EXPECT_EQ(Pixel(321, 301), 0x00FE00u);
}

TEST_F(ParticleDrawTest, GlowIsTheGlowImageTripledWithLightBlending) {
  // GlowImage is static and shared, so it is reset at the end of the test.
  TParticle::GlowImage = SolidImage(4, 4, 0xFFFFFFFF);
  TEffectPtr e = Square(0xFFFFFFFF, 0, 0, 255, 10000);
  e->glowing = 1;
  e->image = nullptr;
  TEmitterPtr emitter = TEmitter::Create(400, 400, e);
  UpdateAt(*emitter, 1);
  UpdateAt(*emitter, 1002);
  emitter->Draw();
  Grab();
  EXPECT_EQ(Pixel(405, 405), 0u) << "no glow in the first 180 ms";
  UpdateAt(*emitter, 1183);
  emitter->Draw();
  Grab();
  EXPECT_NEAR(static_cast<int>(Channel(Pixel(410, 410), 8)), 51, 2) << "white at alpha 0.2";
  EXPECT_EQ(Pixel(413, 413), 0u) << "12 pixels wide";
  TParticle::GlowImage = nullptr;
}

TEST_F(ParticleDrawTest, EffectDeclaredInTheManifestRenders) {
  TPixmapPtr dot = TPixmap::Create(6, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) dot->WritePixel(x, y, 0xFFFFFFFF);
  // The PNG is registered at the path the manifest's defaults point to.
  RegisterPng("images/fxtest/dot.png", *dot);
  const std::string description = R"(<?xml version="1.0"?>
<effect>
	<Image value="IMAGE_DOT" blend="3"/>
	<GenSpeed value="10"/>
	<TimeOut value="150"/>
	<LifeTime min="1000" max="1000"/>
	<PosX min="5" max="5"/>
	<Red start="255" end="0"/>
	<Green start="128" end="128"/>
	<Alpha start="1" end="1"/>
</effect>
)";
  RegisterEmbeddedFile("fxtest/dot.xml",
                       std::vector<std::uint8_t>(description.begin(), description.end()));
  // The defaults join into the path "images/fxtest/dot.png" and the id "IMAGE_DOT", which the
  // description's Image value names.
  const std::string manifest = R"(<ResourceManifest>
	<Resources id="FxImages">
		<SetDefaults path="images/fxtest/" idprefix="IMAGE_"/>
		<Image id="DOT" path="dot.png"/>
	</Resources>
	<Resources id="Fx">
		<SetDefaults path="fxtest/"/>
		<Effect id="EFFECT_DOT" path="dot.xml"/>
	</Resources>
</ResourceManifest>
)";
  RegisterEmbeddedFile("properties/fxtest.xml",
                       std::vector<std::uint8_t>(manifest.begin(), manifest.end()));
  AddRes("properties/fxtest.xml");
  // The image scope is loaded before the effect scope, so the effect's image name finds a loaded
  // image.
  sandbox.manager().LoadScope("FxImages");
  sandbox.manager().LoadScope("Fx");
  // The id differs in case from "EFFECT_DOT" and is still found.
  TEffectPtr effect = sandbox.manager().GetEffect("Effect_Dot");
  ASSERT_NE(effect, nullptr);

  TEmitterPtr emitter = TEmitter::Create(500, 300, effect);
  UpdateAt(*emitter, 1);
  UpdateAt(*emitter, 102);
  emitter->Draw();
  Grab();
  // Red 255 and green 128 draw as 0xFE8000. The 6-pixel square starts at 505, so 507 is inside and
  // 503 is not.
  EXPECT_EQ(Pixel(507, 302), 0xFE8000u) << "the start colour at birth";
  EXPECT_EQ(Pixel(503, 302), 0u) << "placed 5 pixels right of the emitter";
  Cls();
  UpdateAt(*emitter, 602);
  // The time-out of 150 at 10 a second lets only one particle out.
  ASSERT_EQ(emitter->particles.size(), 1u) << "the time-out allows one";
  emitter->Draw();
  Grab();
  const std::uint32_t older = Pixel(507, 302);
  // At 602 the particle born at 102 is half way through its 1000 ms, so red has fallen about half
  // way from 255 to 0 while green stays at 128.
  EXPECT_NEAR(static_cast<int>(Channel(older, 16)), 127, 2) << "half way through its life";
  EXPECT_EQ(Channel(older, 8), 0x80u);
}

}  // namespace
