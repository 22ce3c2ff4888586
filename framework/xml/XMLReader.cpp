/*
 * Opens an XML file, either by disk path or as an embedded resource under the "incbin::" prefix,
 * and parses it byte by byte with a state machine. The stream reaches qxXMLReadNode as an object
 * handle. Each '<' opens an element as a child of the current one, attributes are added as their
 * values end, and each closing tag returns to the parent. QXXMLFILEID is set just before parsing,
 * so every element built carries this read's id.
 */
#include "framework/xml/XMLReader.h"

#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "framework/xml/ObjectHandles.h"

namespace {

constexpr char kIncbin[] = "incbin::";

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return text;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

enum State {
  kOutside = 0,
  kAfterOpen = 1,
  kClosingTag = 2,
  kName = 3,
  kInTag = 4,
  kAttrName = 5,
  kAfterEquals = 6,
  kQuoted = 7,
  kContent = 20,
};

}  // namespace

qxXMLnodePtr qxReadXML(const std::string& path, int embedded) {
  std::string name = embedded == 1 ? kIncbin + path : path;
  // Embedded files are registered under lower-case paths; a disk path is taken as given.
  if (LowerAscii(name).rfind(kIncbin, 0) == 0) name = LowerAscii(name);
  TStreamPtr stream = ReadStream(name);
  if (!stream) {
    DebugLog("qxReadXML: could not open " + name);
    return nullptr;
  }
  // The local stream keeps the stream alive for the read; the handle table alone would not.
  const int handle = HandleFromObject(stream);
  QXXMLFILEID = static_cast<std::int32_t>(Millisecs());
  qxXMLnodePtr result = qxXMLReadNode(handle);
  stream->Close();
  return result;
}

qxXMLnodePtr qxXMLReadNode(int file) {
  TStreamPtr stream = ObjectFromHandle<TStream>(file);
  if (!stream) return nullptr;
  int state = kOutside;
  qxXMLnodePtr current;
  qxXMLnodePtr result;
  std::string attrName;
  std::string attrValue;
  while (!stream->Eof()) {
    int byte = stream->ReadByte();
    // Bytes below 32, line breaks and tabs among them, become blanks, so they end unquoted values
    // as a blank does and enter element text as blanks.
    if (byte < 32) byte = ' ';
    const char c = static_cast<char>(byte);
    switch (state) {
      case kOutside:
        if (c == '<') state = kAfterOpen;
        break;
      case kAfterOpen:
        if (c == '?' || c == '!') {
          state = kOutside;  // declaration or comment: skipped up to the next "<"
        } else if (c == '/') {
          if (current) current->closeTag.assign(1, '/');  // assign(): GCC 12 -O3 misreports operator=("/") as -Wrestrict
          state = kClosingTag;
        } else {
          qxXMLnodePtr element = qxXMLOpenNode(current, "");
          // Each element opened at top level replaces result, so a file with several returns the
          // last.
          if (!current) result = element;
          element->name = c;
          current = element;
          state = kName;
        }
        break;
      case kClosingTag:
        if (c == '>') {
          // Any closing tag closes the current element; a stray one closes nothing.
          if (current) current = qxXMLCloseNode(current);
          state = kOutside;
        } else if (current) {
          current->closeTag += c;
        }
        break;
      case kName:
        if (c == ' ') {
          state = kInTag;
        } else if (c == '/') {
          current->closeTag = current->name;
          state = kClosingTag;
        } else if (c == '>') {
          state = kContent;
        } else {
          current->name += c;
        }
        break;
      case kInTag:
        // Only a letter starts an attribute name; other characters between attributes are skipped.
        if (IsAsciiLetter(c)) {
          attrName = c;
          state = kAttrName;
        } else if (c == '>') {
          state = kContent;
        } else if (c == '/') {
          current->closeTag.assign(1, '/');
          state = kClosingTag;
        }
        break;
      case kAttrName:
        if (c == '=') {
          attrValue.clear();
          state = kAfterEquals;
        } else {
          attrName += c;
        }
        break;
      case kAfterEquals:
        if (c == '"') {
          state = kQuoted;
        } else if (c == ' ') {
          qxXMLAddAttr(current, attrName, attrValue);
          state = kInTag;
        } else {
          attrValue += c;
        }
        break;
      case kQuoted:
        if (c == '"') {
          qxXMLAddAttr(current, attrName, attrValue);
          state = kInTag;
        } else {
          attrValue += c;
        }
        break;
      case kContent:
        if (c == '<') {
          // Text is collected only right after an opening tag; after any closing tag the state is
          // kOutside, so text following a child is skipped.
          state = kAfterOpen;
        } else {
          current->value += c;
        }
        break;
    }
  }
  return result;
}

std::string ReadString(TStream& stream) {
  const std::int32_t length = stream.ReadInt();
  // A length outside 1 to 1,048,575 reads nothing past the length and gives "".
  if (length <= 0 || length >= (1 << 20)) return "";
  return stream.ReadString(length);
}
