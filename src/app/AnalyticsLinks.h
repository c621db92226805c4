#pragma once
// Connects the run's and the level manager's analytics to the analytics service of the game (the local
// JSON-lines file, or whatever implementation the services hold at the time of each event).
namespace AnalyticsLinks {
void Connect();
void Disconnect();
}  // namespace AnalyticsLinks
