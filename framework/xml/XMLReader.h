#pragma once
// The tolerant XML reader: turns any byte sequence into a tree of qxXMLnode and never
// reports an error. One byte is one character; bytes below 32 read as blanks.
#include <string>

#include "framework/xml/XMLNode.h"

class TStream;

// Reads a whole file and returns its top-level element (the last one when there are
// several), null when it holds none or cannot be opened. embedded = 1 reads the embedded
// file "incbin::" + path; embedded paths are lower-cased, disk paths are opened as given.
qxXMLnodePtr qxReadXML(const std::string& path, int embedded);
// Parses the stream behind the handle (ObjectHandles.h) from its position to its end.
qxXMLnodePtr qxXMLReadNode(int file);

// A 32-bit length, then that many bytes when the length is 1 .. 2^20 - 1; otherwise "",
// with only the length read.
std::string ReadString(TStream& stream);
