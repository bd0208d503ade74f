#pragma once

// "LeaderBoardSampleScene": the leaderboard screen and its client on "dreamloPrefab".
void BuildLeaderboardScene();
