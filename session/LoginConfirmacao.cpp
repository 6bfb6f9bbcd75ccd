// "Entrar no sistema": the accepted login becomes a working period.

#include "session/T_frmLogin.h"

#include "config/ParametrosCarga.h"
#include "core/DataModules.h"
#include "core/Estacao.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/access/Operadores.h"
#include "core/screens/T_FrmZkChatCliente.h"
#include "session/LeitorBiometrico.h"
#include "session/PosseEstacao.h"
#include "session/T_main.h"
#include "platform/files/Paths.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <memory>

namespace {
void avisoConfirmacao(const QString& texto, char tipo)
{
    T_frmMensagens::Mensagem(texto, QLatin1Char(tipo), {mbOk});
}
} // namespace

void T_frmLogin::janelaNovaTentativa()
{
    // The operator starts again in a window as a new one shows it: its own start data, its own count
    // of refused look-ups. The same window is set back rather than a second one opened on top of it,
    // so that no stale login window stays behind.
    txtUsuario->clear();
    txtSenha->clear();
    operadores = DataSet();
    operadorConferido_.clear();
    btOk->setEnabled(false);
    contador = 0;
    glb_FilialAtiva = false;
    cboFilial->clear();
    cboFilial->setEditText(QString());
    cboGrupo->clear();
    cboGrupo->setEditText(QStringLiteral("1 -"));
    filiaisCarregadas_ = false;
    FormShow();
    txtUsuario->setFocus();
}

void T_frmLogin::btOkClick()
{
    const QString usuario = txtUsuario->text();
    // 1.
    if (usuario.isEmpty()) {
        txtUsuario->setFocus();
        return;
    }
    // The fingerprint replaces the password only for an operator with a stored template, and only where
    // a reader is installed; every other operator needs his checked password.
    const bool porDigital = entraPorDigital();
    // Only the operator whose password was checked (or whose fingerprint decides) may go on.
    if (!porDigital && operadorConferido_ != usuario) {
        btOk->setEnabled(false);
        txtSenha->setFocus();
        return;
    }
    const QString filial = cboFilial->currentText().left(5);
    const QString grupo = cboGrupo->currentText().left(2).trimmed();
    // 2. Branch access.
    if (!operadores.isEmpty()) {
        const QString acesso = operadores.field(0, QStringLiteral("filialacesso")).asString();
        if (acesso != QLatin1String("Todas") && acesso != filial && filiaisCarregadas_) {
            avisoConfirmacao(QStringLiteral("Consulte o administrador. Você não tem acesso a esta filial "), 'I');
            janelaNovaTentativa();
            return;
        }
    }
    // 3-5.
    if (cboGrupo->currentText().trimmed().isEmpty()) {
        avisoConfirmacao(QStringLiteral("Selecione o grupo a que pertence a empresa!"), 'C');
        janelaNovaTentativa();
        return;
    }
    if (filial.trimmed().isEmpty()) {
        avisoConfirmacao(QStringLiteral("Selecione uma filial !"), 'C');
        janelaNovaTentativa();
        return;
    }
    if (txtSenha->text().isEmpty() && !porDigital) {
        avisoConfirmacao(QStringLiteral("Digite a senha !"), 'C');
        janelaNovaTentativa();
        return;
    }
    Connection& c = _dm().ConnecDm;
    // 6-7. The branch.
    const DataSet filiais =
        c.select(QStringLiteral("Select * from filiais where codigofilial=:f"), {{QStringLiteral("f"), filial}});
    if (filiais.isEmpty()) {
        QApplication::beep();
        avisoConfirmacao(QStringLiteral("Filial não encontrada! Verifique !"), 'C');
        janelaNovaTentativa();
        return;
    }
    glb_FilialAtiva = filiais.field(0, QStringLiteral("ativa")).asString() == QLatin1String("S");
    glb_crtEmpresa = filiais.field(0, QStringLiteral("crt")).asString();
    // 8. Fingerprint.
    if (porDigital && !verificarDigitalOperador(usuario, operadores.field(0, QStringLiteral("biometria")).asString())) {
        // The finger decided instead of the password: the cursor goes back to the user field without a
        // password check on the way out of the (empty) password field.
        // Selected once the event that brought us here is over: leaving the field (the Enter that ran the
        // check) would otherwise clear the selection afterwards.
        conferindoSenha_ = true;
        txtUsuario->setFocus();
        conferindoSenha_ = false;
        QMetaObject::invokeMethod(txtUsuario, &QLineEdit::selectAll, Qt::QueuedConnection);
        return;
    }
    // 9. The operator of the look-up, by exact name.
    bool achou = false;
    for (int i = 0; i < operadores.recordCount(); ++i)
        if (operadores.field(i, QStringLiteral("operador")).asString() == usuario)
            achou = true;
    if (!achou) {
        avisoConfirmacao(QStringLiteral("Acesso negado."), 'E');
        ++contador;
        txtUsuario->selectAll();
        txtUsuario->setFocus();
        if (contador >= 4) {
            QApplication::beep();
            avisoConfirmacao(QStringLiteral("Tente mais tarde!"), 'I');
            encerrar();
        }
        return;
    }
    // The workstation key is this program's for the working period: another live session holding it
    // (another program folder or machine of the same address) would mix its sales with these.
    std::unique_ptr<session::PosseEstacao> posse;
    try {
        posse = std::make_unique<session::PosseEstacao>(settingsFromGlobals(), glb_ip);
    } catch (const session::EstacaoEmUso& e) {
        avisoConfirmacao(e.mensagem(), 'E');
        txtUsuario->setFocus();
        return;
    }
    // 10-11.
    glb_operador = usuario;
    glb_grupo = grupo;
    glb_filial = filial;
    if (!acesso::SemRestricaoFilial(c, glb_filial, glb_operador)) {
        QApplication::beep();
        avisoConfirmacao(QStringLiteral("Operador com restrição de acesso a filial!"), 'I');
        return;
    }
    // 12. Audit row.
    acesso::RegistroAuditoria reg;
    reg.tabela = QStringLiteral("Acesso");
    reg.acao = QStringLiteral("Login no sistema");
    acesso::registrarAuditoria(c, reg);
    // 13. Desktop picture.
    const QString desktop = paths::resolve(QStringLiteral("C:\\vorudavara\\desktop.jpg"));
    if (!QFile::exists(desktop))
        QFile::copy(paths::resolve(QStringLiteral("C:\\desktop.jpg")), desktop);
    glb_imagemDesktop = QStringLiteral("C:\\vorudavara\\desktop.jpg");
    // 14. Server date.
    try {
        glb_data = c.scalar(QStringLiteral("select current_date")).toDate();
    } catch (const DbError&) {
        avisoConfirmacao(QStringLiteral("Erro data no servidor Versao inferior a 4.0! "), 'I');
        glb_data = relogio::hoje();
    }
    // 15-16. Parameters of the branch and the workstation row.
    config::carregarParametrosLogin(glb_filial, glb_ip);
    // 17.
    glb_matriz = glb_filial == QLatin1String("00001");
    glb_tabelaProdutos = glb_matriz ? QStringLiteral("produtos") : QStringLiteral("produtosfilial");
    // 18. The login window's loop ends when control returns to it.
    if (_frmLogin) {
        _frmLogin->hide();
        _frmLogin->setResult(1);
    }
    // 19-20. Logged-in mark and access log.
    c.exec(QStringLiteral("update senhas set ip=:ip,logado='S' where operador=:o"),
           {{QStringLiteral("ip"), glb_ip}, {QStringLiteral("o"), glb_operador}});
    c.exec(QStringLiteral("insert into acessooperadores (operador,data,hora,ip,usuarioBD,mac ) values "
                          "(:o,current_date,current_time,:ip,:u,:mac)"),
           {{QStringLiteral("o"), glb_operador},
            {QStringLiteral("ip"), glb_ip},
            {QStringLiteral("u"), glb_usuario.left(40)},
            {QStringLiteral("mac"), enderecoMac()}});
    c.close();
    // 21. The chat client runs hidden in the background when the workstation asks for it.
    if (parametrosAtuais().ecf.sim(QStringLiteral("iniciarchat")) && !T_FrmZkChatCliente::_FrmZkChatCliente)
        new T_FrmZkChatCliente(_frmLogin ? static_cast<QWidget*>(_frmLogin) : this);
    // 22. Backup of the connection file.
    const QString cnf = paths::resolve(QStringLiteral("ip.cnf"));
    const QString bkk = paths::resolve(QStringLiteral("ip.bkk"));
    if (QFile::exists(cnf)) {
        QFile::remove(bkk);
        QFile::copy(cnf, bkk);
    }
    // 24. The working period.
    T_frmLogin* topo = _frmLogin ? _frmLogin : this;
    if (abrirMain) {
        abrirMain(*topo);
    } else {
        T_main principal(topo);
        principal.showModal();
    }
    if (_frmLogin)
        _frmLogin->done(1);
}
