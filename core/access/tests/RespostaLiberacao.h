#pragma once
// The release dialog ("Senha de liberação") answered in the windows' tests: by an operator at this
// workstation, with the user and password given.

#include "core/access/screens/T_FrmLogon.h"
#include "platform/testkit/Usuario.h"

#include <QLineEdit>
#include <QPushButton>

namespace accesstest {

// The user filled in and its field left (a code becomes the name), the password filled in, OK pressed:
// the dialog's result, accepted when the user holds the right and the password is his.
inline int liberarComo(QDialog& d, const QString& usuario, const QString& senha)
{
    auto& dlg = dynamic_cast<T_FrmLogon&>(d);
    dlg.txtUsuario->setText(usuario);
    dlg.txtUsuarioExit();
    dlg.TxtSenha->setText(senha);
    dlg.BitBtn1Click();
    return dlg.result();
}

// The same typed as a person types it: the user and Enter, the password, a click on OK; a refused
// password leaves the dialog open, and it is then cancelled.
inline int liberarPorTeclas(QDialog& d, const QString& usuario, const QString& senha)
{
    auto& dlg = dynamic_cast<T_FrmLogon&>(d);
    testkit::mostrar(dlg);
    dlg.txtUsuario->setFocus();
    testkit::digitarEnter(usuario);
    dlg.TxtSenha->setFocus();
    testkit::digitar(senha);
    testkit::clicar(dlg.BitBtn1);
    if (dlg.isVisible())
        testkit::clicar(dlg.BitBtn2);
    dlg.hide();
    return dlg.result();
}

} // namespace accesstest
