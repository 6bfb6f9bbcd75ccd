/*
 * Puts the calling thread to sleep for a random time whose bound grows with the try number.
 */
#include "platform/db/Retentativa.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace db {

void pausaAntesDeRepetir(int tentativa)
{
    thread_local std::minstd_rand sorteio(
        unsigned(std::hash<std::thread::id>{}(std::this_thread::get_id())) ^
        unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Try 1 draws 1 or 2 ms; from try 8 on, 256 is cut to 250.
    const int teto = std::min(250, 2 << std::min(std::max(tentativa, 1) - 1, 7));
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + int(sorteio() % unsigned(teto))));
}

} // namespace db
