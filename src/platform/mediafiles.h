#pragma once

#include <QString>

namespace zelvo {

// Whether a file is a RIFF/WAVE file of integer PCM samples (8, 16, 24 or 32 bits), from its header.
bool isWaveFile(const QString &path);
// Whether a file begins as a QuickTime movie does.
bool isQuickTimeFile(const QString &path);

} // namespace zelvo
