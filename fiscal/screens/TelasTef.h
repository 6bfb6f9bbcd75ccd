#pragma once
// The TEF steps that the screens run with the operator: the recovery at the idle cash desk's creation
// (backups restored, each installed manager checked and its pending transaction undone) and the
// administrative functions of the fiscal-printer menu. The exchange itself is fiscal/tef/.

class QWidget;

namespace fiscal::tef {
struct Operador;
}

namespace fiscal {

// The operator of the TEF steps: the message dialog, its questions, input blocking, window messages.
tef::Operador operadorTefTelas();

// The idle screen's creation on a TEF workstation (ecf.tef "S"): pending responses restored from their
// backups, then the dedicated client's check, or each installed manager's (networks 0, 3, 4).
void recuperarTef(QWidget* parent);

// "TEF - Administração" for a network (0, 3 or 4), and "Funções TEF Dedicado - Client SiTef".
void TefAdm(QWidget* parent, int rede);
void mnAdmTefDedicadoClick(QWidget* parent);

} // namespace fiscal
