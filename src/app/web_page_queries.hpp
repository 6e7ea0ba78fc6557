// The page's read-only questions to the running game (web_page_queries.cpp).
#pragma once

namespace platform::app {

class Game;

// The game the page's questions are about; null before it starts.
void answerPageQueries(Game* game);

} // namespace platform::app
