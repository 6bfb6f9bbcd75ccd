// The windows of start-up, session, operators and rights, and the shared message box.
#include "app/Janelas.h"

#include "app/Amostra.h"
#include "app/Telas.h"
#include "core/ConnectionFile.h"
#include "core/screens/T_FrmReconcile.h"
#include "core/screens/T_FrmZkChatCliente.h"
#include "core/screens/T_frmEnviarEmail.h"
#include "core/screens/T_frmAgenda.h"
#include "core/screens/T_frmAgendaAddCompromisso.h"
#include "core/screens/T_frmBackup.h"
#include "core/screens/T_frmCalendario.h"
#include "core/screens/T_frmConexao.h"
#include "core/screens/T_frmMensagemAtualizacao.h"
#include "core/screens/T_frmSplash.h"
#include "core/Versao.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/screens/T_frmAuditoria.h"
#include "core/access/screens/T_frmBloqueioFiliais.h"
#include "core/access/screens/T_frmNovaSenha.h"
#include "core/access/screens/T_frmRestricoes.h"
#include "core/access/screens/T_frmUsuarios.h"
#include "core/access/screens/T_frmZKChatCadastro.h"
#include "session/T_frmDesktop.h"
#include "session/T_frmHistorico.h"
#include "session/T_frmPOS.h"
#include "session/T_frmReparar.h"
#include "session/T_frmSobre.h"
#include "session/T_frmLogin.h"
#include "session/T_frmSenhaAdministrador.h"
#include "session/T_main.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace app {

namespace {

// Makes the entries through which the windows of start-up, session, operators and rights are
// opened with sample content and shown to a visitor. An entry is a class name and an opening
// function that takes the visitor. Many entries come from the janela template, given a builder
// where the window needs one and a further function where it needs filling in; principal, mensagem
// and reconcile write the opening out themselves and show, visit and hide the window in that
// order. Some openings touch state that outlives the window, such as the connection files and the
// session's globals. janelasCore, at the end, appends all of them to the caller's list.
Janela splash()
{
    return janela<T_frmSplash>(QStringLiteral("T_frmSplash"), [] {
        auto w = std::make_unique<T_frmSplash>();
        w->status(QStringLiteral("Conectando ao banco de dados... aguarde"));
        // A fixed text put straight into the label: no server is asked for its version here.
        w->lblVersaoMysql->setText(QStringLiteral("versão do banco de dados : 10.11.6-MariaDB"));
        for (int i = 0; i < 6; ++i)
            w->avancar();
        return w;
    });
}

Janela conexao()
{
    return janela<T_frmConexao>(QStringLiteral("T_frmConexao"), [] {
        // Both files are written before the window is constructed, so that its constructor already
        // finds them. This happens inside the builder, hence again at each opening. The codes "01"
        // and "02" appear in both lists and tie each connection to its company.
        connectionfile::gravarIpCnf({{"192.168.0.10:3306", "x", "loja", "tolv", "01", "3306"},
                                     {"192.168.0.11:3306", "x", "loja", "tolv_filial", "02", "3306"}});
        connectionfile::gravarContfil(
            {{"Comércio de Alimentos São João Ltda", "01", "k1"}, {"Mercado São João Bairro", "02", "k2"}});
        return std::make_unique<T_frmConexao>();
    });
}

// A window whose first show runs the login's preparation (the workstation's own key, the branch of
// its box): the sample session's globals are put back after it was seen.
Janela repondoSessao(Janela j)
{
    // The new entry keeps the class name of the wrapped one and takes over its opening function,
    // which is moved into the lambda because j ends with this call.
    return {j.classe, [abrir = std::move(j.abrir)](const Visita& ver) {
                abrir(ver);
                // Runs only after abrir has returned, when the visitor is done: put back earlier,
                // the session would be changed again by the window's own show.
                amostra::entrar();
            }};
}

Janela login()
{
    return repondoSessao(janela<T_frmLogin>(
        QStringLiteral("T_frmLogin"), [] { return std::make_unique<T_frmLogin>(); },
        [](T_frmLogin& w) {
            // The enter handlers are called by hand, each before the text of its own box is set,
            // so that nothing they do to the box can replace the sample text. setEditText writes
            // into the edit field and needs no matching item in the list.
            w.cboGrupoEnter();
            w.cboGrupo->setEditText(QStringLiteral("1 - Comércio São João"));
            w.cboFilialEnter();
            w.cboFilial->setEditText(QStringLiteral("00001"));
            w.txtUsuario->setText(QStringLiteral("ANA"));
        }));
}

Janela terminalPOS()
{
    // Default construction is enough here; the wrapper is needed for the session alone.
    return repondoSessao(janela<T_frmPOS>(QStringLiteral("T_frmPOS")));
}

Janela principal()
{
    return {QStringLiteral("T_main"), [](const Visita& ver) {
                // Must come before T_main is constructed, so that the main window finds the
                // screens already installed.
                instalarTelas();
                // The window lives on the stack and is destroyed when the opening returns, so a
                // visitor must not keep the reference it is given.
                T_main w;
                exibir(w);
                ver(w);
                w.hide();
            }};
}

Janela mensagem()
{
    // The one message box opens only through its own call: the modal hook hands it over while shown.
    return {QStringLiteral("T_frmMensagens"), [](const Visita& ver) {
                // The handler is in force only while h lives, so it has to be declared before the
                // call to Mensagem below. Capturing ver by reference is sound because h ends
                // before this function returns.
                ui::ScopedModalHandler h([&ver](QDialog& d) {
                    exibir(d);
                    ver(d);
                    d.hide();
                    // Stands for the operator's answer and lets Mensagem return without anyone
                    // pressing a button; its result is not used.
                    return int(QDialog::Accepted);
                });
                T_frmMensagens::Mensagem(QStringLiteral("Confirma a retirada de R$ 50,00 do caixa de ANA ?"), u'Q',
                                         {mbNao, mbSim});
            }};
}

Janela mensagemAtualizacao()
{
    return janela<T_frmMensagemAtualizacao>(QStringLiteral("T_frmMensagemAtualizacao"), [] {
        return std::make_unique<T_frmMensagemAtualizacao>(
            QStringLiteral("Nesta versão a auditoria de operadores mostra também as liberações feitas por "
                           "supervisores em outras estações."),
            QStringLiteral("Auditoria de Operadores"),
            QStringLiteral("Olá ANA! Esta mensagem é sobre melhorias na auditoria de operadores."));
    });
}

Janela reconcile()
{
    // The failed record must outlive the window: it is kept by the window's builder.
    return {QStringLiteral("T_FrmReconcile"), [](const Visita& ver) {
                // Declared before w on purpose: locals are destroyed in reverse order, so the
                // window goes first and the record after it.
                RegistroFalho r;
                r.nomeDataSet = QStringLiteral("ClientDataSetPrd1");
                r.erro = QStringLiteral("O registro foi alterado por outro usuário.");
                // Each field carries three values. precovenda has 21.90, 20.90 and 22.50, all
                // different, while codigo has only the middle one, 789, between two invalid
                // QVariants, so the window is seen with both kinds of line.
                r.campos = {
                    {QStringLiteral("codigo"), FieldType::String, false, QVariant(), QStringLiteral("789"), QVariant()},
                    {QStringLiteral("descricao"), FieldType::String, false, QStringLiteral("ARROZ TIPO 1 5KG"),
                     QStringLiteral("ARROZ 5KG"), QStringLiteral("ARROZ AGULHINHA 5KG")},
                    {QStringLiteral("precovenda"), FieldType::String, false, QStringLiteral("21.90"),
                     QStringLiteral("20.90"), QStringLiteral("22.50")}};
                T_FrmReconcile w(r);
                exibir(w);
                ver(w);
                w.hide();
            }};
}

Janela logon()
{
    return janela<T_FrmLogon>(
        QStringLiteral("T_FrmLogon"),
        [] {
            auto w = std::make_unique<T_FrmLogon>();
            // The restriction's text is set while building; the operator's name is filled in by
            // the separate function below.
            w->lblRestricao->setText(QStringLiteral("Desconto acima do permitido"));
            return w;
        },
        [](T_FrmLogon& w) { w.txtUsuario->setText(QStringLiteral("ANA")); });
}

Janela novaSenha()
{
    return janela<T_frmNovaSenha>(
        QStringLiteral("T_frmNovaSenha"), [] { return std::make_unique<T_frmNovaSenha>(); },
        [](T_frmNovaSenha& w) {
            w.txtOpNovaSenha->setText(QStringLiteral("ANA"));
            w.txtSenhaAtual->setText(QStringLiteral("1234"));
            w.txtOpSenhaNova1->setText(QStringLiteral("Ab12cd34"));
            // Called by hand once the new password is in its field, since the handler has to see
            // the finished text.
            w.txtOpSenhaNova1Change();
        });
}

Janela restricoes()
{
    return janela<T_frmRestricoes>(
        QStringLiteral("T_frmRestricoes"), [] { return std::make_unique<T_frmRestricoes>(); },
        [](T_frmRestricoes& w) {
            w.FormShow();
            // Stopped after FormShow, so that it stays stopped even if FormShow starts it, and no
            // timeout changes the window while it is being seen.
            w.Timer1->stop();
        });
}

Janela usuarios()
{
    return janela<T_frmUsuarios>(
        QStringLiteral("T_frmUsuarios"), [] { return std::make_unique<T_frmUsuarios>(); },
        [](T_frmUsuarios& w) {
            w.FormShow();
            // Comes after FormShow, which could otherwise undo the choice of ANA.
            w.posicionar(QStringLiteral("ANA"));
        });
}

} // namespace

// Only appends: entries already in the list stay, the order of the calls is the order of the
// windows, and a second call on the same list would enter each window twice.
void janelasCore(std::vector<Janela>& l)
{
    l.push_back(splash());
    l.push_back(conexao());
    l.push_back(login());
    l.push_back(janela<T_frmSenhaAdministrador>(QStringLiteral("T_frmSenhaAdministrador")));
    l.push_back(principal());
    l.push_back(janela<T_frmDesktop>(QStringLiteral("T_frmDesktop")));
    l.push_back(janela<T_frmHistorico>(QStringLiteral("T_frmHistorico")));
    l.push_back(janela<T_frmSobre>(QStringLiteral("T_frmSobre")));
    l.push_back(janela<T_frmReparar>(QStringLiteral("T_frmReparar")));
    l.push_back(terminalPOS());
    l.push_back(mensagem());
    l.push_back(mensagemAtualizacao());
    l.push_back(reconcile());
    l.push_back(logon());
    l.push_back(novaSenha());
    l.push_back(restricoes());
    l.push_back(usuarios());
    // A builder is needed because the constructor is given a name, here BRUNO and not the ANA used
    // by the other samples.
    l.push_back(janela<T_frmBloqueioFiliais>(QStringLiteral("T_frmBloqueioFiliais"), [] {
        return std::make_unique<T_frmBloqueioFiliais>(QStringLiteral("BRUNO"));
    }));
    // The plain construction is spelled out only because the function that prepares the window is
    // the third argument.
    l.push_back(janela<T_frmAuditoria>(
        QStringLiteral("T_frmAuditoria"), [] { return std::make_unique<T_frmAuditoria>(); },
        [](T_frmAuditoria& w) { w.FormShow(); }));
    l.push_back(janela<T_FrmZkChatCliente>(QStringLiteral("T_FrmZkChatCliente")));
    l.push_back(janela<T_frmZKChatCadastro>(QStringLiteral("T_frmZKChatCadastro")));
    l.push_back(janela<T_frmEnviarEmail>(QStringLiteral("T_frmEnviarEmail")));
    l.push_back(janela<T_frmAgenda>(QStringLiteral("T_frmAgenda")));
    l.push_back(janela<T_frmAgendaAddCompromisso>(
        QStringLiteral("T_frmAgendaAddCompromisso"), [] { return std::make_unique<T_frmAgendaAddCompromisso>(); },
        [](T_frmAgendaAddCompromisso& w) {
            w.edResumo->setText(QStringLiteral("REUNIÃO COM O FORNECEDOR DE BEBIDAS"));
        }));
    l.push_back(janela<T_frmCalendario>(QStringLiteral("T_frmCalendario")));
    l.push_back(janela<T_frmBackup>(QStringLiteral("T_frmBackup")));
}

} // namespace app
