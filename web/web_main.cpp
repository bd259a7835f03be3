// The browser edition's entry point. The page starts it once the artwork and the stored
// records are ready.

#include <ctime>

#include "web_window.h"

int main() {
    coilrun::WebWindow window;
    return window.Run(static_cast<std::int64_t>(std::time(nullptr)));
}
