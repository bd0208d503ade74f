#pragma once

// Which spins the wheel screen offers.
enum class TurnType { PaidOnly = 0, FreeOnly = 1, Both = 2 };
