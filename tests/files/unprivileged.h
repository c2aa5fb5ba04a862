// Root ignores file permissions, so permission cases run in a child without privileges.
#pragma once
#include <functional>
#include <optional>

// Runs check as an ordinary user and returns its result (0-250; 253 when it crashed, 254 when
// it threw), directly when the tests do not run as root. nullopt when no ordinary user can be
// taken on, so the caller skips the case. check reports through its result only: no test
// assertions inside it.
std::optional<int> RunUnprivileged(const std::function<int()>& check);
