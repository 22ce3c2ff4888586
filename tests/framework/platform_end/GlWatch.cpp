/*
 * Wraps every GL and SDL_GL function the framework uses so that each call can be reported on
 * standard output. Functions called by name go through a `__wrap_` function that reports the call
 * and then forwards to the linker's `__real_` symbol. Entry points loaded through
 * SDL_GL_GetProcAddress are handed out as trampolines that report the call and then forward to the
 * driver's pointer. Reports appear only after Arm sets the shared `gArmed` flag; before that,
 * every call passes through silently. Watched returns the same names, so a test can check them
 * against the calls the libraries really make.
 */
#include "GlWatch.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <type_traits>

// The functions the framework calls by name. One entry a line, `CALL(result, name,
// (parameters), (arguments))`: the build wraps each name it finds here (ld --wrap).
#define GL_WATCH_CALLS(CALL)                                                                      \
  CALL(void, glAlphaFunc, (GLenum f, GLclampf r), (f, r))                                         \
  CALL(void, glBegin, (GLenum m), (m))                                                            \
  CALL(void, glBindTexture, (GLenum t, GLuint n), (t, n))                                         \
  CALL(void, glBlendFunc, (GLenum s, GLenum d), (s, d))                                           \
  CALL(void, glClear, (GLbitfield m), (m))                                                        \
  CALL(void, glClearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a), (r, g, b, a))        \
  CALL(void, glColor4ub, (GLubyte r, GLubyte g, GLubyte b, GLubyte a), (r, g, b, a))              \
  CALL(void, glColor4ubv, (const GLubyte* v), (v))                                                \
  CALL(void, glCopyTexSubImage2D,                                                                 \
       (GLenum t, GLint l, GLint xo, GLint yo, GLint x, GLint y, GLsizei w, GLsizei h),           \
       (t, l, xo, yo, x, y, w, h))                                                                \
  CALL(void, glDeleteTextures, (GLsizei n, const GLuint* t), (n, t))                              \
  CALL(void, glDisable, (GLenum c), (c))                                                          \
  CALL(void, glEnable, (GLenum c), (c))                                                           \
  CALL(void, glEnd, (), ())                                                                       \
  CALL(void, glFinish, (), ())                                                                    \
  CALL(void, glGenTextures, (GLsizei n, GLuint* t), (n, t))                                       \
  CALL(void, glGetIntegerv, (GLenum p, GLint* v), (p, v))                                         \
  CALL(void, glGetTexImage, (GLenum t, GLint l, GLenum f, GLenum y, GLvoid* p), (t, l, f, y, p))  \
  CALL(GLboolean, glIsEnabled, (GLenum c), (c))                                                   \
  CALL(void, glLoadIdentity, (), ())                                                              \
  CALL(void, glMatrixMode, (GLenum m), (m))                                                       \
  CALL(void, glOrtho, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f),   \
       (l, r, b, t, n, f))                                                                        \
  CALL(void, glPixelStorei, (GLenum p, GLint v), (p, v))                                          \
  CALL(void, glReadBuffer, (GLenum m), (m))                                                       \
  CALL(void, glReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum t, GLvoid* p), \
       (x, y, w, h, f, t, p))                                                                     \
  CALL(void, glScissor, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))                   \
  CALL(void, glTexCoord2f, (GLfloat s, GLfloat t), (s, t))                                        \
  CALL(void, glTexEnvi, (GLenum t, GLenum p, GLint v), (t, p, v))                                 \
  CALL(void, glTexImage2D,                                                                        \
       (GLenum t, GLint l, GLint i, GLsizei w, GLsizei h, GLint b, GLenum f, GLenum y,            \
        const GLvoid* p),                                                                         \
       (t, l, i, w, h, b, f, y, p))                                                               \
  CALL(void, glTexParameteri, (GLenum t, GLenum p, GLint v), (t, p, v))                           \
  CALL(void, glTexSubImage2D,                                                                     \
       (GLenum t, GLint l, GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum y2,           \
        const GLvoid* p),                                                                         \
       (t, l, x, y, w, h, f, y2, p))                                                              \
  CALL(void, glVertex2f, (GLfloat x, GLfloat y), (x, y))                                          \
  CALL(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))                  \
  CALL(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * w), (w))                                \
  CALL(void, SDL_GL_DeleteContext, (SDL_GLContext c), (c))                                        \
  CALL(SDL_bool, SDL_GL_ExtensionSupported, (const char* e), (e))                                 \
  CALL(void, SDL_GL_GetDrawableSize, (SDL_Window * w, int* x, int* y), (w, x, y))                 \
  CALL(int, SDL_GL_GetSwapInterval, (), ())                                                       \
  CALL(int, SDL_GL_LoadLibrary, (const char* p), (p))                                             \
  CALL(int, SDL_GL_MakeCurrent, (SDL_Window * w, SDL_GLContext c), (w, c))                        \
  CALL(int, SDL_GL_SetAttribute, (SDL_GLattr a, int v), (a, v))                                   \
  CALL(int, SDL_GL_SetSwapInterval, (int i), (i))                                                 \
  CALL(void, SDL_GL_SwapWindow, (SDL_Window * w), (w))                                            \
  CALL(void, SDL_GL_UnloadLibrary, (), ())

// The entry points the framework loads through SDL_GL_GetProcAddress.
#define GL_WATCH_LOADED(LOADED)                                                                   \
  LOADED(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers, (GLsizei n, GLuint* f), (n, f))            \
  LOADED(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers, (GLsizei n, const GLuint* f), (n, f)) \
  LOADED(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer, (GLenum t, GLuint f), (t, f))              \
  LOADED(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D,                                  \
         (GLenum t, GLenum a, GLenum x, GLuint n, GLint l), (t, a, x, n, l))                      \
  LOADED(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus, (GLenum t), (t))             \
  LOADED(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer,                                             \
         (GLint a, GLint b, GLint c, GLint d, GLint e, GLint f, GLint g, GLint h, GLbitfield m,   \
          GLenum x),                                                                              \
         (a, b, c, d, e, f, g, h, m, x))

namespace {

// Trivially destructible, so it still holds while static objects go at exit.
std::atomic<bool> gArmed{false};

// Writes the line and its newline in one `write` on the raw descriptor, not through stdio, so
// nothing waits in a stream buffer while the process ends. The result is ignored: a failed or
// short write loses the line without any other effect.
void WriteLine(const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
}

// Uses a relaxed load because the flag publishes no other data, so only its value matters. Before
// Arm, the call is forwarded without any output.
void Called(const char* name) {
  if (gArmed.load(std::memory_order_relaxed)) WriteLine(std::string(gl_watch::kCallLine) + name);
}

}  // namespace

// For one entry of GL_WATCH_CALLS, declares the linker's `__real_` symbol and defines a `__wrap_`
// function that reports the call and forwards the same arguments. For glClear this gives
// `__wrap_glClear(GLbitfield m) { Called("glClear"); return __real_glClear(m); }`; returning a
// void call is valid C++. The static_assert compares the wrapper's type with the header's
// declaration, so a parameter list typed wrongly in the table fails to compile.
#define GL_WATCH_WRAP(result, name, parameters, arguments)                    \
  extern "C" result __real_##name parameters;                                 \
  extern "C" result __wrap_##name parameters {                                \
    Called(#name);                                                            \
    return __real_##name arguments;                                           \
  }                                                                           \
  static_assert(std::is_same_v<decltype(__wrap_##name), decltype(name)>,      \
                #name " is wrapped with the parameters the headers give it");
// Expands the wrapper once for each entry of the table.
GL_WATCH_CALLS(GL_WATCH_WRAP)

namespace {

// For one loaded entry point, declares `gReal_` to hold the driver's pointer, which stays null
// until it is handed out. `Watched_` is first declared with the exact function type taken from the
// PFN pointer type, and the definition that follows must match that type. Its return type is
// whatever calling the real pointer yields.
#define GL_WATCH_TRAMPOLINE(type, name, parameters, arguments)                \
  type gReal_##name = nullptr;                                                \
  std::remove_pointer_t<type> Watched_##name;                                 \
  auto Watched_##name parameters -> decltype(gReal_##name arguments) {        \
    Called(#name);                                                            \
    return gReal_##name arguments;                                            \
  }
// Each `Watched_` address is given out only after its `gReal_` has been set in
// `__wrap_SDL_GL_GetProcAddress`.
GL_WATCH_LOADED(GL_WATCH_TRAMPOLINE)

}  // namespace

extern "C" void* __real_SDL_GL_GetProcAddress(const char* name);
// Reports its own call, then asks the real SDL for the entry point. For a watched name, it stores
// the real pointer and returns the trampoline instead. Asking for "glBindFramebuffer" sets
// `gReal_glBindFramebuffer` and returns `&Watched_glBindFramebuffer`. Asking again for the same
// name overwrites the stored pointer with the newest one.
extern "C" void* __wrap_SDL_GL_GetProcAddress(const char* name) {
  Called("SDL_GL_GetProcAddress");
  void* real = __real_SDL_GL_GetProcAddress(name);
  // A name the driver lacks stays null for the caller, and no trampoline is handed out.
  if (!real) return nullptr;
#define GL_WATCH_HAND_OUT(type, entry, parameters, arguments)                 \
  if (std::strcmp(name, #entry) == 0) {                                       \
    gReal_##entry = reinterpret_cast<type>(real);                             \
    return reinterpret_cast<void*>(&Watched_##entry);                         \
  }
  // Compares the name with each loaded entry in turn; the first match returns.
  GL_WATCH_LOADED(GL_WATCH_HAND_OUT)
  WriteLine(std::string(gl_watch::kUnwatchedLine) + name);
  return real;
}

namespace gl_watch {

// Sets an alarm for 60 seconds; the default action of SIGALRM ends the process if its end hangs.
// The armed line is written before the flag is set, so it comes before any line about a call.
void Arm() {
  ::alarm(60);
  WriteLine(kArmedLine);
  gArmed = true;
}

std::vector<std::string> Watched() {
// Keeps only the second argument of each table row and turns it into a string literal followed by
// a comma. This works for both tables whatever their first argument is. SDL_GL_GetProcAddress is
// added by hand because it is wrapped outside the tables.
#define GL_WATCH_NAME(first, name, ...) #name,
  return {GL_WATCH_CALLS(GL_WATCH_NAME) GL_WATCH_LOADED(GL_WATCH_NAME) "SDL_GL_GetProcAddress"};
}

}  // namespace gl_watch
