#pragma once
#include "Output.h"

// Every product of the generator, in a fixed order.
void MakeContent(Output& out);
