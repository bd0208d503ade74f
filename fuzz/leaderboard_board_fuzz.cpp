// A leaderboard service's pipe reply: entries with names, highest score first, numbered from 1.
#include "fuzz_check.h"
#include "platform/sdk/leaderboard_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto board = LeaderboardProtocol::ParseBoard(AsText(data, size));
    for (size_t i = 0; i < board.size(); ++i) {
        Require(!board[i].playerName.empty(), "an entry has a name");
        Require(board[i].position == static_cast<int>(i) + 1, "entries are numbered from 1");
        Require(i == 0 || board[i - 1].score >= board[i].score, "the highest score comes first");
    }
    return 0;
}
