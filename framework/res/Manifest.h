#pragma once
// The resource manifest (properties/res.xml): scopes of images, animation strips, fonts,
// image fonts, effects and sounds, declared to ResManager in document order. Nothing is
// loaded here.
#include <string>

#include "framework/xml/XMLNode.h"

// Reads the embedded manifest at `path` and declares every "resources" scope it holds.
// A manifest that cannot be read is reported as path + " not found" and ends the program.
void AddRes(const std::string& path);
// Declares the children of one scope element under `scope` (already lower case).
void ResAddScope(const qxXMLnodePtr& node, const std::string& scope);
