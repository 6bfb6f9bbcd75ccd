// The parameters screen's account and sub-account of the paid interest: leaving either box checks it
// against the branch's accounts, and the save checks them again.
#include "config/ContasJuros.h"
#include "config/screens/T_FrmConfigParam.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/db/DbError.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include "platform/ui/SaidaDoCampo.h"

#include <QTabWidget>
#include <QTimer>

#include <functional>

// Sets what runs when each box is left. The account is checked with contaAceita(false) unless it
// is blank; the sub-account with contaAceita(true), which reads the account box as well.
void T_FrmConfigParam::ligarContas()
{
    QWidget* conta = campo(QStringLiteral("conta"));
    QWidget* subconta = campo(QStringLiteral("subconta"));
    new ui::SaidaDoCampo(conta, [this, conta] {
        // The focus change is still under way here, so setFocus waits for the event loop; the box
        // is also the timer's context, so nothing runs if it is destroyed first.
        if (!texto(QStringLiteral("conta")).trimmed().isEmpty() && !contaAceita(false))
            QTimer::singleShot(0, conta, [conta] { conta->setFocus(); });
    });
    new ui::SaidaDoCampo(subconta, [this, conta, subconta] {
        QWidget* destino = QApplication::focusWidget();
        // Going back to the account or to Cancel skips the check, or a refused pair could be
        // neither corrected nor abandoned.
        if (destino == conta || destino == btnCancelar)
            return;
        if (!contaAceita(true))
            QTimer::singleShot(0, subconta, [subconta] { subconta->setFocus(); });
    });
}

bool T_FrmConfigParam::contaAceita(bool subconta)
{
    // The code is the first five characters, so a description after it is ignored.
    const QString conta = texto(QStringLiteral("conta")).left(5).trimmed();
    QString recusa;
    // A lookup that fails counts as a refusal.
    if (!ui::comErroMostrado([&] {
            recusa = subconta ? config::recusaSubconta(_dm().ConnecDm, glb_filial, conta,
                                                       texto(QStringLiteral("subconta")).left(5).trimmed())
                              : config::recusaConta(_dm().ConnecDm, glb_filial, conta);
        }))
        return false;
    if (recusa.isEmpty())
        return true;
    T_frmMensagens::Mensagem(recusa, u'I', {mbOk});
    return false;
}

bool T_FrmConfigParam::contasDoSalvarAceitas()
{
    // An account chosen must exist and be open, and so must its sub-account; no account, no check.
    if (texto(QStringLiteral("conta")).trimmed().isEmpty())
        return true;
    for (bool sub : {false, true})
        if (!contaAceita(sub)) {
            // The page is turned first, because a box on a hidden page can't show the focus.
            PageControl1->setCurrentIndex(config::abasConfigParam().indexOf(QStringLiteral("Contas a pagar")));
            campo(sub ? QStringLiteral("subconta") : QStringLiteral("conta"))->setFocus();
            return false;
        }
    return true;
}
