/*
 * Creates the one Session on first use and resets it in place, so references into it stay valid.
 */
#include "session/Session.h"

namespace kb {

Session& Session::Current() {
  static Session session;
  return session;
}

void Session::Reset() { *this = Session{}; }

}  // namespace kb
