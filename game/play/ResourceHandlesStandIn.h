#pragma once
// Stand-in for the resource handles the start-up binds, until they land: the images of the
// pattern picture and of the pearl, named as their resource ids. Nothing binds them here;
// tests set them. Delete this file when the start-up's resource binding arrives.
#include "framework/platform/Graphics.h"

extern TImagePtr IMAGE_GRID_TRI_UP;
extern TImagePtr IMAGE_GRID_TRI_DOWN;
extern TImagePtr IMAGE_GRID_TRI_EDGE01;
extern TImagePtr IMAGE_GRID_TRI_EDGE02;
extern TImagePtr IMAGE_GRID_TRI_EDGE03;
extern TImagePtr IMAGE_GRID_TRI_EDGE04;
extern TImagePtr IMAGE_GRID_TRI_EDGE05;
extern TImagePtr IMAGE_GRID_TRI_EDGE06;
extern TImagePtr IMAGE_PEARL_GLOW;
