#pragma once
// A line speed that has no standard code (14400 baud, say), set through the system's own-speed
// interface. Kept apart from the rest of the serial line: its kernel header defines the terminal
// structures again, which the C library's terminal header defines too.

namespace platform {

// Sets the open terminal's input and output speed to baud; 0 or the system's errno (EINVAL for a
// speed the device cannot take).
int SetSpeedOfItsOwn(int fd, int baud);

// The open terminal's output speed in baud, whatever code set it; 0 when it cannot be read.
int LineSpeedOf(int fd);

} // namespace platform
