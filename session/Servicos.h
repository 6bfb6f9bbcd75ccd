#pragma once
// What the program installs into the session at start-up (app/Telas.cpp): the screens of the subsystems
// behind the main window's actions and keys, and the start-of-day checks of its first show. The main
// window knows none of the subsystems' screens; it calls these.
//
//   session::servicos().registrarMenus = [](T_main& m) { m.menu->registrar("Action7", [&m] { ... }); };
//   session::servicos().iniciarDia = [](T_main& m) { ... m.msgcx = ...; m.vendaBalcaoVisivel = false; };
//
// Both default to doing nothing: the main window also opens without them (pictures of the window,
// tests of the frame, a program without subsystems), as a bare frame whose actions stay disabled.

#include <functional>

class T_main;

namespace session {

struct Servicos {
    // Run at the end of the main window's constructor: registers the screens on the menu's actions.
    std::function<void(T_main&)> registrarMenus = [](T_main&) {};
    // Run at the main window's first show, after the titles: the start-of-day checks.
    std::function<void(T_main&)> iniciarDia = [](T_main&) {};
};

Servicos& servicos();

} // namespace session
