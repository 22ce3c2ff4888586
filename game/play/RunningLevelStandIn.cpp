/*
 * Defines the storage of RunningLevel's two static fields; the lane fill starts empty.
 */
#include "game/play/RunningLevelStandIn.h"

CLightSourcePtr RunningLevel::sun;
std::optional<float> RunningLevel::laneFill;
