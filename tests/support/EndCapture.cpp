/*
 * While an EndCapture lives, ending the program throws ProgramEnded with its end code, and Run
 * catches it and returns that code.
 */
#include "support/EndCapture.h"

#include "framework/platform/System.h"

EndCapture::EndCapture() {
  SetEndHandler([](int code) { throw ProgramEnded{code}; });
}

EndCapture::~EndCapture() { SetEndHandler(nullptr); }

std::optional<int> EndCapture::Run(const std::function<void()>& body) const {
  try {
    body();
  } catch (const ProgramEnded& ended) {
    return ended.code;
  }
  return std::nullopt;
}
