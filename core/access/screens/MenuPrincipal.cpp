/*
 * Builds the main window's menus, tool bar and pop-ups and runs what they trigger. Actions are
 * tied to their work by name alone: criar connects each QAction to executar, which looks the name
 * up in the handlers given to registrar. aplicar combines the registered handlers with the
 * operator's rights into the enabled and visible state, and executar tests that state and asks
 * liberarAcao before calling the handler. Several actions may share a name, and then share handler
 * and rights. Some function keys reach handlers through teclaFuncao instead.
 */
#include "core/access/screens/MenuPrincipal.h"

#include "core/Globals.h"
#include "core/screens/T_frmEnviarEmail.h"
#include "core/access/screens/PortoesVenda.h"
#include "core/access/screens/T_frmAuditoria.h"
#include "core/access/screens/T_frmNovaSenha.h"
#include "core/access/screens/T_frmRestricoes.h"
#include "core/access/screens/T_frmUsuarios.h"
#include "core/access/screens/T_frmZKChatCadastro.h"
#include "platform/ui/TeclaDoMenu.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace acesso {

MenuPrincipal::MenuPrincipal(QWidget* janela) : QObject(janela), janela_(janela)
{
    menu_ = new QMenuBar(janela);
    menu_->setObjectName(QStringLiteral("Menu"));
    for (const auto& e : entradasMenu()) {
        if (e.submenu) {
            // Adding the entry's own caption to its path creates the submenu under the key that
            // its children will look up, so they land in this same QMenu. Naming its menuAction
            // lets the rights grey or hide the whole submenu.
            QMenu* sub = menuDe(e.menu, e.caminho + QStringList{e.legenda});
            sub->menuAction()->setObjectName(e.acao);
            todas_ << sub->menuAction();
            continue;
        }
        QMenu* m = menuDe(e.menu, e.caminho);
        // Hiding goes by name, so it also covers an action of the same name made later for the
        // tool bar or a pop-up.
        if (e.oculta)
            ocultas_.insert(e.acao);
        QAction* a = criar(e.acao, e.legenda, e.tecla, janela);
        m->addAction(a);
    }
    // Actions reached by short-cut only.
    janela->addAction(criar(QStringLiteral("actChat"), QStringLiteral("ZK Chat"), QStringLiteral("F12"), janela));
    janela->addAction(
        criar(QStringLiteral("Action52"), QStringLiteral("Clientes Consulta &Rápida"), QStringLiteral("F8"), janela));

    barra_ = new QToolBar(janela);
    barra_->setObjectName(QStringLiteral("barraferramentas"));
    barra_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const std::vector<std::pair<QString, QString>> botoes = {
        {QStringLiteral("Action7"), QStringLiteral("Produtos - F2")},
        {QStringLiteral("Action3"), QStringLiteral("Clientes - F3")},
        {QStringLiteral("Action16"), QStringLiteral("Contas a Pagar")},
        {QStringLiteral("PreVendaNFe"), QStringLiteral("Pré-Venda NFe")},
        {QStringLiteral("Action48"), QStringLiteral("Venda NFe")},
        {QStringLiteral("ToolButton9"), QStringLiteral("Minimizar")},
        {QStringLiteral("ToolButton10"), QStringLiteral("Sair")},
        {QStringLiteral("Action29"), QStringLiteral("Logoff")},
    };
    for (const auto& [nome, legenda] : botoes) {
        // No key is passed: the "F2" in a caption is only text, and the button takes no short-cut
        // of its own.
        QAction* a = criar(nome, legenda, QString(), janela);
        if (nome == QLatin1String("ToolButton10"))
            a->setToolTip(QStringLiteral("Para sair\ndo sistema clique aqui"));
        barra_->addAction(a);
    }
    popup3_ = new QMenu(janela);
    popup3_->setObjectName(QStringLiteral("PopupMenu3"));
    popup3_->addAction(criar(QStringLiteral("siteAjuda"), QString(), QString(), janela));
    popup3_->addAction(
        criar(QStringLiteral("Action119"), QStringLiteral("Acesso por Controle Remoto"), QString(), janela));
    // This button is a plain widget outside todas_, so aplicar leaves it alone and acts only on
    // the items of its menu.
    suporte_ = new QToolButton(barra_);
    suporte_->setObjectName(QStringLiteral("btnSuporte"));
    suporte_->setText(QStringLiteral("Ajuda"));
    suporte_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    suporte_->setPopupMode(QToolButton::InstantPopup);
    suporte_->setMenu(popup3_);
    barra_->addWidget(suporte_);

    popup2_ = new QMenu(janela);
    popup2_->setObjectName(QStringLiteral("PopupMenu2"));
    auto item = [this, janela](QMenu* m, const QString& nome, const QString& legenda) {
        m->addAction(criar(nome, legenda, QString(), janela));
    };
    item(popup2_, QStringLiteral("popupT_FrmEntrada"), QStringLiteral("1 - Entrada de Produtos"));
    item(popup2_, QStringLiteral("popupT_FrmSugestao"), QStringLiteral("2 - Sugestão de Compras"));
    item(popup2_, QStringLiteral("popupT_FrmFecdiario"), QStringLiteral("3 - &Fechamento Diário"));
    // Built directly on the pop-up, so it is in neither menus_ nor todas_: menu() does not find it
    // and aplicar does not change it. The same holds for the NF-e submenu below.
    QMenu* vencidos = popup2_->addMenu(QStringLiteral("4 - Controle de Produtos &Vencidos"));
    item(vencidos, QStringLiteral("Action95"),
         QStringLiteral("1 - Lançamento de produtos vencidos e troca com fornecedores"));
    item(vencidos, QStringLiteral("Action96"), QStringLiteral("2 - &Acompanhamento vencimentos e troca"));
    item(popup2_, QStringLiteral("popupT_frminadimplencia"), QStringLiteral("5 - &Inadimplência"));
    item(popup2_, QStringLiteral("popupT_FrmRegistro"), QStringLiteral("&6 - Pesquisa de Cliente"));
    item(popup2_, QStringLiteral("popupT_frmContacto"), QStringLiteral("8 - &SAC - Serviço de Atendimento ao Cliente"));
    item(popup2_, QStringLiteral("popupT_frmdevolucao"), QStringLiteral("&9 - Devolução de produtos"));
    item(popup2_, QStringLiteral("popupTransferencia"), QStringLiteral("&A - Transferência entre Filiais"));
    item(popup2_, QStringLiteral("popupT_frmPedCompra"), QStringLiteral("B - Pedido de Compra"));
    item(popup2_, QStringLiteral("PesquisaPreco"), QStringLiteral("&C -Pesquisa Preço"));
    item(popup2_, QStringLiteral("AnaliseCadastros"), QStringLiteral("Análise de Cadastros"));
    // Enabled where the fuel station registers it (a workstation with a pump controller).
    item(popup2_, QStringLiteral("PostosdeCombustveis1"), QStringLiteral("Postos de Combustíveis"));
    QMenu* nfe = popup2_->addMenu(QStringLiteral("NF-e Nota Fiscal Eletrônica"));
    item(nfe, QStringLiteral("Action81"), QStringLiteral("Emitir NFe - De um Documento (ECF ou  PEDIDO)"));
    item(nfe, QStringLiteral("popupT_frmNotaFiscal"), QStringLiteral("Emitir NFe (Digitação dos itens)"));
    item(nfe, QStringLiteral("popupT_frmEmissorNFeZK"), QStringLiteral("Emissor NF-e VO Rudavara (ROZUVAD-a)"));
    item(nfe, QStringLiteral("ExportarNFe"), QStringLiteral("Exportar NF-e"));
    item(nfe, QStringLiteral("popupT_frmRelNotasEmitidas"), QStringLiteral("Relação de NF-e Emitidas"));
    item(nfe, QStringLiteral("Action127"), QStringLiteral("Séries Nota Fiscal"));
    item(nfe, QStringLiteral("actTabelaNcm"), QStringLiteral("Tabela NCM"));
    item(nfe, QStringLiteral("popupT_frmTabelaStNcm"), QStringLiteral("Tabela ST por NCM"));
    item(nfe, QStringLiteral("popupT_frmOperacao"), QStringLiteral("CFOP´s"));
    item(nfe, QStringLiteral("popupT_frmManifestacaoDestinatario"), QStringLiteral("Manifestação conhecimento  - NF-e"));
    item(nfe, QStringLiteral("COF"), QStringLiteral("Código de Operação Fiscal"));
    // An entry's key is the one its caption names at its head ("7 - &Pedido de compra" opens with 7).
    for (const auto& [chave, m] : menus_)
        ui::teclaDoInicio(m);
    // These three are missing from menus_, so the loop above does not reach them.
    for (QMenu* m : {popup2_, vencidos, nfe})
        ui::teclaDoInicio(m);
    if (QLayout* l = janela->layout()) {
        l->setMenuBar(menu_);
    }
    // Comes last because each registration runs aplicar over todas_; an action created afterwards
    // would keep Qt's default state, enabled and visible, until the next aplicar.
    registrarProprias();
}

// Makes a new action on every call, even for a name already used, and records it in todas_, the
// list that aplicar and acoes walk.
QAction* MenuPrincipal::criar(const QString& nome, const QString& legenda, const QString& tecla, QWidget* dono)
{
    auto* a = new QAction(legenda, dono);
    a->setObjectName(nome);
    // Qt treats a key held by two enabled actions of one window as ambiguous and triggers neither,
    // hence the search through the actions made so far. The order of creation therefore decides
    // which one gets the key.
    if (!tecla.isEmpty()) {
        // A key belongs to one action; the first entry of a name carries it.
        bool jaTem = false;
        for (QAction* outra : std::as_const(todas_))
            jaTem = jaTem || (outra->objectName() == nome && !outra->shortcut().isEmpty());
        if (!jaTem) {
            a->setShortcut(QKeySequence(tecla));
            a->setShortcutContext(Qt::WindowShortcut);
            // Attached to the window as well, so the key does not depend on the menu that shows
            // the action.
            dono->addAction(a);
        }
    }
    // Captures the name and not a handler, so a handler registered or replaced later is the one
    // that runs.
    connect(a, &QAction::triggered, this, [this, nome] { executar(nome); });
    todas_ << a;
    return a;
}

// Walks from the top menu down the path, reusing each level found in menus_ and creating the
// others. The key grows with each step: top "A" with path "B", "C" uses "A", "A>B" and "A>B>C".
// Equal captions under different parents thus stay separate menus.
QMenu* MenuPrincipal::menuDe(const QString& topo, const QStringList& caminho)
{
    QString chave = topo;
    auto it = menus_.find(chave);
    QMenu* atual = nullptr;
    if (it == menus_.end()) {
        atual = menu_->addMenu(topo);
        menus_[chave] = atual;
    } else {
        atual = it->second;
    }
    for (const QString& parte : caminho) {
        chave += QLatin1Char('>') + parte;
        auto sub = menus_.find(chave);
        if (sub == menus_.end()) {
            QMenu* novo = atual->addMenu(parte);
            menus_[chave] = novo;
            atual = novo;
        } else {
            atual = sub->second;
        }
    }
    return atual;
}

// Takes the whole path, top menu included, and joins it as menuDe does. Captions must match
// exactly, with their "&"; an unknown path gives null and creates nothing.
QMenu* MenuPrincipal::menu(const QStringList& caminho) const
{
    const auto it = menus_.find(caminho.join(QLatin1Char('>')));
    return it == menus_.end() ? nullptr : it->second;
}

// Returns a list because one name may have an action in the menu, another on the tool bar and
// another in a pop-up.
QList<QAction*> MenuPrincipal::acoes(const QString& acao) const
{
    QList<QAction*> l;
    for (QAction* a : todas_)
        if (a->objectName() == acao)
            l << a;
    return l;
}

void MenuPrincipal::registrar(const QString& acao, std::function<void()> handler)
{
    // A second registration under the same name replaces the first. The state is then recomputed
    // with the last context, since an action is disabled for as long as its name has no handler.
    handlers_[acao] = std::move(handler);
    aplicar(ctx_);
}

void MenuPrincipal::aplicar(const ContextoMenu& ctx)
{
    ctx_ = ctx;
    // With nobody logged in no rule is consulted, and only the presence of a handler decides what
    // is enabled.
    const auto estado = glb_operador.isEmpty() ? std::map<QString, EstadoAcao>() : estadoDasAcoes(ctx);
    desabilitadas_.clear();
    for (QAction* a : todas_) {
        const QString nome = a->objectName();
        const auto it = estado.find(nome);
        const bool submenu = a->menu() != nullptr;
        // A submenu needs no handler, since opening it is its whole work. popupTransferencia may
        // borrow the handler of Action38; executar makes the same substitution, and the two must
        // change together, or the item would be enabled without running, or the reverse.
        const bool registrada =
            submenu || handlers_.count(nome) > 0 ||
            (nome == QLatin1String("popupTransferencia") && handlers_.count(QStringLiteral("Action38")) > 0);
        // Rights can only take away: a rule that allows an action does not enable it without a
        // handler. Likewise, no rule brings back a name listed in ocultas_.
        const bool habilitada = registrada && (it == estado.end() || it->second.habilitada);
        if (!habilitada)
            desabilitadas_.insert(nome);
        a->setEnabled(habilitada);
        a->setVisible(!ocultas_.contains(nome) && (it == estado.end() || it->second.visivel));
    }
}

// The tests run from the silent to the visible: handler, kept state, then liberarAcao, which may
// show a message or ask for a supervisor. Nobody is thus asked to release an action that has
// nothing to run. True means the handler was called.
bool MenuPrincipal::executar(const QString& acao)
{
    // The tab area's transfer item runs the menu's transfer screen under its own guard.
    auto h = handlers_.find(acao);
    if (acao == QLatin1String("popupTransferencia") && h == handlers_.end())
        h = handlers_.find(QStringLiteral("Action38"));
    if (h == handlers_.end() || !h->second)
        return false;
    // A hidden action reports itself disabled, so the state kept by aplicar decides, not QAction.
    if (desabilitadas_.contains(acao))
        return false;
    // The release is asked under the name triggered, even when the handler was borrowed from
    // Action38.
    if (!liberarAcao(acao, ctx_))
        return false;
    h->second();
    return true;
}

// The result tells whether the key was taken, not whether anything ran: F1 and Esc give true even
// when executar refuses, and only keys outside the list give false.
bool MenuPrincipal::teclaFuncao(int tecla)
{
    // Calls what was registered under the given name, which for most keys is the key's own name,
    // such as "F2". Without a handler the key is still taken and does nothing.
    auto handler = [this](const QString& nome) {
        const auto h = handlers_.find(nome);
        if (h != handlers_.end() && h->second)
            h->second();
        return true;
    };
    switch (tecla) {
    case Qt::Key_F1:
        executar(QStringLiteral("Action119"));
        return true;
    case Qt::Key_Escape:
        executar(QStringLiteral("Action29"));
        return true;
    case Qt::Key_F9:
        // The key presses the tool-bar button, which a hidden action still executes.
        return handler(QStringLiteral("Action48"));
    case Qt::Key_F2:
        return handler(QStringLiteral("F2"));
    case Qt::Key_F3:
        return handler(QStringLiteral("F3"));
    case Qt::Key_F5:
        return handler(QStringLiteral("F5"));
    case Qt::Key_F7:
        return handler(QStringLiteral("F7"));
    case Qt::Key_F10:
        // A refusal also takes the key, so F10 does not go on to its usual use of activating the
        // menu bar.
        if (podeAbrirCaixaPorTecla())
            handler(QStringLiteral("F10"));
        return true;
    case Qt::Key_ScrollLock:
        return handler(QStringLiteral("ScrollLock"));
    default:
        return false;
    }
}

void MenuPrincipal::registrarProprias()
{
    registrar(QStringLiteral("ActOperadores"), [this] { T_frmUsuarios::abrir(janela_); });
    registrar(QStringLiteral("actAuditoria"),
              [this] { T_frmAuditoria::abrir(QStringLiteral("relauditoria"), janela_); });
    registrar(QStringLiteral("Action104"), [this] { T_frmEnviarEmail::abrir(janela_); });
    registrar(QStringLiteral("Action132"), [this] { T_frmZKChatCadastro::abrir(janela_); });
    // glb_operador is read when the action runs, so after another login the window opens for the
    // operator then in use.
    registrar(QStringLiteral("ActionAlterarSenha"), [] { T_frmNovaSenha::abrir(glb_operador); });
    registrar(QStringLiteral("Action107"), [this] {
        // Tested at each run, so the window may supply abrirAba after this object is built; until
        // then the screen opens as a window of its own.
        if (abrirAba) {
            abrirAba(
                QStringLiteral("T_frmRestricoes"),
                [] {
                    auto* fila = new T_frmRestricoes();
                    // Closing the tab is what frees the screen here. deleteLater waits for the
                    // event loop, because the call may come from the screen's own code, which must
                    // finish before the object goes.
                    fila->fecharAba = [fila] { fila->deleteLater(); };
                    fila->FormShow();
                    return fila;
                },
                QStringLiteral("Restrições pendentes"));
            return;
        }
        auto* fila = new T_frmRestricoes();
        // Qt::Window keeps the screen a separate window although janela_ owns it; with the parent
        // alone it would be embedded. WA_DeleteOnClose then does what fecharAba does for a tab.
        fila->setParent(janela_, Qt::Window);
        fila->setAttribute(Qt::WA_DeleteOnClose);
        fila->show();
        fila->FormShow();
    });
}

} // namespace acesso
