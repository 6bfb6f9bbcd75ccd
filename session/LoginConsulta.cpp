// The operator look-up and the password check of the login window.

#include "session/T_frmLogin.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/access/Access.h"
#include "core/access/screens/T_frmNovaSenha.h"
#include "session/LeitorBiometrico.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
void avisoConsulta(const QString& texto, char tipo)
{
    T_frmMensagens::Mensagem(texto, QLatin1Char(tipo), {mbOk});
}
} // namespace

bool T_frmLogin::pertenceAoGrupo(const QString& grupoOperador, const QString& grupoCombo)
{
    const QString g = grupoOperador.toLower();
    if (g == QLatin1String("todos") || g == QLatin1String("to"))
        return true;
    return grupoOperador.left(2).trimmed() == grupoCombo.left(2).trimmed();
}

// Runs from the event filter when the focus leaves the user field, and fills operadores with the
// row that entraPorDigital, cboGrupoSelect and the fingerprint step rely on. The checks run in
// order, and an unknown operator, a wrong group or a wrong hour ends the method.
void T_frmLogin::txtUsuarioExit(QWidget* destino)
{
    if (destino == btCancelar || destino == btcorrigir || destino == cboGrupo || txtUsuario->text().isEmpty())
        return;
    const QString usuario = txtUsuario->text();
    Connection& c = _dm().ConnecDm;
    try {
        // 1. Parameters of the branch.
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial=:f"),
                                         {{QStringLiteral("f"), glb_filial}});
        // 2. The operator by name, or by code when the text is a number.
        QString sql = QStringLiteral("select * from senhas where (operador=:u");
        Params p{{QStringLiteral("u"), usuario}, {QStringLiteral("filial"), cboFilial->currentText().left(5)}};
        // The code condition and its parameter are added together: "MARIA" is compared with the
        // name alone, while "12" matches an operator named 12 or the code 12.
        if (EhInteiro(usuario)) {
            sql += QStringLiteral(" or codigo=:codigo");
            p.push_back({QStringLiteral("codigo"), usuario.trimmed().toLongLong()});
        }
        sql += QStringLiteral(") and (filialacesso = :filial or filialacesso = 'Todas')");
        operadores = c.select(sql, p);
        if (operadores.isEmpty()) {
            avisoConsulta(QStringLiteral("Usuário não encontrado !\rVerifique se o operador  está cadastrado na filial "
                                         "selecionada !"),
                          'E');
            txtUsuario->setFocus();
            return;
        }
        operadores.first();
        const QString nome = operadores.field(QStringLiteral("operador")).asString();
        // A typed code becomes the name here, since entraPorDigital compares this text with the
        // operador field. A changed text also fires textChanged, which disables btOk unless the
        // name equals operadorConferido_.
        txtUsuario->setText(nome);
        // 4. Group.
        if (!pertenceAoGrupo(operadores.field(QStringLiteral("grupo")).asString(), cboGrupo->currentText())) {
            avisoConsulta(QStringLiteral("Usuário '") + usuario + QStringLiteral("' não pertence a este grupo !"), 'E');
            // Emptying the row keeps entraPorDigital and cboGrupoSelect from working with an
            // operator who was refused.
            operadores = DataSet();
            txtUsuario->setFocus();
            return;
        }
        // 5. Working hours.
        const QTime inicio = QTime::fromString(
            operadores.field(QStringLiteral("horainiciartrabalho")).asString().left(8), QStringLiteral("hh:mm:ss"));
        // A missing or midnight start means no restriction. With 08:00:00 to 18:00:00, 07:59:59
        // and 18:00:01 are refused and both limits are accepted; without a valid end, just the
        // start counts.
        if (inicio.isValid() && inicio != QTime(0, 0)) {
            const QTime fim =
                QTime::fromString(operadores.field(QStringLiteral("horafinalizartrabalho")).asString().left(8),
                                  QStringLiteral("hh:mm:ss"));
            // The time comes from the database server, so the workstation's clock has no say in
            // the check.
            const QTime agora = QTime::fromString(c.scalar(QStringLiteral("select current_time")).toString().left(8),
                                                  QStringLiteral("hh:mm:ss"));
            if (agora < inicio || (fim.isValid() && agora > fim)) {
                avisoConsulta(QStringLiteral("Atenção ") + usuario + QStringLiteral("\r") +
                                  QStringLiteral(" você não pode acessar o sistema neste horário !"),
                              'E');
                operadores = DataSet();
                txtUsuario->setFocus();
                return;
            }
        }
        // 6. Password age: a missing date counts as a date long past.
        const qint64 dias =
            _dm().ClientDataSetCf.isEmpty() ||
                    !_dm().ClientDataSetCf.hasField(QStringLiteral("diasparatrocasenhasoperadores"))
                ? 0
                : _dm().ClientDataSetCf.field(0, QStringLiteral("diasparatrocasenhasoperadores")).asInteger();
        // Zero, which also stands for a missing branch row or column, switches the age check off.
        if (dias > 0) {
            const QDate ultima = operadores.field(QStringLiteral("dataultimasenha")).asDate();
            // A new password is asked for once idade is at or below -dias: with dias = 30, an
            // idade of -30 gives 0 and asks, -29 gives 1 and does not. A missing date becomes -31,
            // which gives -1 and asks.
            const qint64 idade =
                ultima.isValid()
                    ? DiferencaDatas(QDateTime(ultima, QTime(0, 0)), QDateTime(glb_data, QTime(0, 0))).toLongLong()
                    : -dias - 1;
            if (idade + dias <= 0) {
                T_frmNovaSenha::abrir(nome, this);
                txtUsuario->setFocus();
            }
        }
        // 7. Someone else logged in with this operator.
        if (operadores.field(QStringLiteral("logado")).asString() == QLatin1String("S") &&
            operadores.field(QStringLiteral("ip")).asString() != glb_ip) {
            // This warns without refusing: operadores is kept and the fingerprint step still runs.
            avisoConsulta(QStringLiteral("Alguém está logado com sua senha no ip  '") +
                              operadores.field(QStringLiteral("ip")).asString() + QStringLiteral("'\r") +
                              QStringLiteral(" Esta ação será reportada ao administrador !"),
                          'C');
        }
    } catch (const DbError& e) {
        avisoConsulta(QStringLiteral("Ligue para o Suporte e informe o erro abaixo !\r\r\n") + db::textoAoOperador(e),
                      'E');
    }
    // 9. Fingerprint: only where a reader is installed; without one the operator enters by password.
    if (!operadores.isEmpty() && operadores.field(QStringLiteral("ativabiometria")).asString() == QLatin1String("S") &&
        leitorBiometrico().presente()) {
        // Without a stored fingerprint the operator is told so and stays at this window; otherwise
        // the login goes on as if btOk had been clicked.
        if (operadores.field(QStringLiteral("biometria")).asString().isEmpty())
            avisoConsulta(QStringLiteral("Biometria ativada mas nenhuma digital cadastrada ! Verifique !"), 'E');
        else
            btOkClick();
    }
}

// The name is compared with the field again because the text may have been edited since the
// look-up. isEmpty() comes first so that row 0 exists when it is read.
bool T_frmLogin::entraPorDigital() const
{
    return !operadores.isEmpty() && operadores.field(0, QStringLiteral("operador")).asString() == txtUsuario->text() &&
           operadores.field(0, QStringLiteral("ativabiometria")).asString() == QLatin1String("S") &&
           !operadores.field(0, QStringLiteral("biometria")).asString().isEmpty() && leitorBiometrico().presente();
}

void T_frmLogin::txtSenhaExit(QWidget* destino)
{
    // Going to these controls leaves the password unchecked, so that cancelling or switching the
    // hiding box raises no wrong-password message.
    if (destino == btcorrigir || destino == chkEscondeChar || destino == btCancelar)
        return;
    const QString usuario = txtUsuario->text();
    bool confere = false;
    try {
        confere = !usuario.isEmpty() && acesso::verificarSenha(_dm().ConnecDm, usuario, txtSenha->text());
    } catch (const DbError&) {
        _dm().ConnecDm.close();
        avisoConsulta(QStringLiteral("Erro no script ! "), 'E');
        return;
    }
    _dm().ConnecDm.close();
    if (confere) {
        // btOk opens for this exact name: the textChanged handler set in montar disables it again
        // as soon as the field differs from operadorConferido_.
        operadorConferido_ = usuario;
        btOk->setEnabled(true);
        btOk->setFocus();
    } else {
        operadorConferido_.clear();
        btOk->setEnabled(false);
        avisoConsulta(QStringLiteral("Senha Incorreta ! !"), 'E');
        txtUsuario->setFocus();
    }
}
