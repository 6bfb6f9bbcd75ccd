#pragma once
// The main window's entry of the workshop: "&Serviços e Orçamentos" (action OficinaServOrc) opens the
// services form modally. The sub-menu "E - &Módulo de Serviços" (oficina) opens nothing itself.
// The factory's sub-menu "D - &Produção: Controle e Manutenção Matéria Prima" (fabrica) holds
// "&Produção" (producao: the batch screen), "Fábrica: Controle e Manutenção Matéria Prima"
// (fabricamateriaprima: the raw-material list) and "Entrada de Matéria Prima" (entradamateriaprima:
// the receipts).
//
//   oficina::registrarMenu(*m.menu, &m);   // in the main window's registrations

class QWidget;

namespace acesso {
class MenuPrincipal;
}

namespace oficina {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

} // namespace oficina
