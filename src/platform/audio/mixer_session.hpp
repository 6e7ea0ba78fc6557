// The open sound device, shared by every engine in the process (the mixer's
// channels are process-wide). Opened by the first AudioMixer that asks for
// it, closed when the last holder (a mixer or a decoded clip) lets go.
// Private to the audio module.
#pragma once

#include <memory>
#include <vector>

namespace platform {

class MixerSession {
  public:
    // The open session, opening the device if needed; null when it cannot
    // be opened (one warning in the log says why).
    static std::shared_ptr<MixerSession> open();
    // The open session, or null; never opens one.
    static std::shared_ptr<MixerSession> current();

    ~MixerSession();
    MixerSession(const MixerSession&) = delete;
    MixerSession& operator=(const MixerSession&) = delete;

    // A free mixer channel, allocating more when all are taken.
    int takeChannel();
    void releaseChannel(int channel); // halts it

  private:
    MixerSession() = default;
    std::vector<bool> taken_;
};

} // namespace platform
