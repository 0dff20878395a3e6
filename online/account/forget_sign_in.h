// What signing out, or going back to the sign-in choice, forgets: the stored kind, the stored passwords,
// the e-mail unless the player asked to keep it, the session key and the player's state. The guest id
// stays: a guest account has no other key, and the guest button finds it again.
#pragma once

namespace online {

void ForgetSignIn();

}  // namespace online
