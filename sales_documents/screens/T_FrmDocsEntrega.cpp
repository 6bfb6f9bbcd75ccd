// The document list's delivery and collection actions: the tab "Controle de Entrega", its pop-up menu
// and keys F2 (manifest toggle), F4 (all items by the depot), F5 (items chosen for the depot), F7 (the
// depot's delivery screen), F9 (conclude the delivery), the delivery address, the loading list, and
// Alt+C (send a credit sale's instalments to collection).
#include "sales_documents/screens/T_FrmDocs.h"

#include "banking/Cobranca.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/Romaneio.h"
#include "sales_documents/Servicos.h"
#include "sales_documents/screens/T_FrmDocItens.h"
#include "sales_documents/screens/T_frmRomaneioCarregamento.h"
#include "sales_documents/screens/T_frmaentregar.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>

// Builds the delivery tab, its pop-up menu and the connections. PageControl1 must already exist,
// and the method is meant to run once, as each call would add another tab and another Alt+C
// shortcut.
void T_FrmDocs::montarEntrega()
{
    // Created without a parent because addTab hands the page over to PageControl1, which then owns
    // it together with the buttons.
    TabSheetEntrega = new QWidget;
    TabSheetEntrega->setObjectName(QStringLiteral("TabSheetEntrega"));
    PageControl1->addTab(TabSheetEntrega, QStringLiteral("Controle de Entrega"));
    BitBtn12 = new QPushButton(QStringLiteral("F2-Todos ítens do Doc."), TabSheetEntrega);
    BitBtn16 = new QPushButton(QStringLiteral("F4-  Todos os ítens do Doc."), TabSheetEntrega);
    BitBtn11 = new QPushButton(QStringLiteral("F5 - Escolher ítens do Doc."), TabSheetEntrega);
    BitBtn14 = new QPushButton(QStringLiteral("F7 - Fazer a Entrega dos ítens "), TabSheetEntrega);
    BitBtn13 = new QPushButton(QStringLiteral("F9 - Concluir Entrega Doc."), TabSheetEntrega);
    BitBtn15 = new QPushButton(QStringLiteral("F10 - Selecionar itens"), TabSheetEntrega);
    BitBtn5 = new QPushButton(QStringLiteral("&Mudar endereço entrega"), TabSheetEntrega);
    BitBtn17 = new QPushButton(QStringLiteral("Listagem para Entrega"), TabSheetEntrega);
    // Never placed in the grid and kept hidden, but connected below to btRomaneioClick like
    // BitBtn12, so a click made by code has the same effect.
    btRomaneio = new QPushButton(QStringLiteral("Romaneio"), TabSheetEntrega);
    btRomaneio->hide();
    auto* g = new QGridLayout(TabSheetEntrega);
    g->addWidget(new QLabel(QStringLiteral("Romaneio de Entrega:"), TabSheetEntrega), 0, 0);
    g->addWidget(BitBtn12, 0, 1);
    g->addWidget(BitBtn15, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Entrega pelo depósito:"), TabSheetEntrega), 1, 0);
    g->addWidget(BitBtn16, 1, 1);
    g->addWidget(BitBtn11, 1, 2);
    g->addWidget(BitBtn14, 1, 3);
    g->addWidget(BitBtn13, 1, 4);
    g->addWidget(BitBtn5, 2, 1);
    g->addWidget(BitBtn17, 2, 2);
    // Column 5 holds no widget and takes all the spare width, which keeps the buttons of columns 0
    // to 4 together on the left.
    g->setColumnStretch(5, 1);

    popEntrega = new QMenu(this);
    ColocarouTiraroDocumentonoRomaneio1 = popEntrega->addAction(
        QStringLiteral("F2 - Colocar ou Tirar todos os itens do Documento para entrega (Romaneio de Entrega)"));
    SelecionarositensparaoRomaneiodeEntrega1 =
        popEntrega->addAction(QStringLiteral("F10 - Selecionar os itens, individualmente para o Romaneio de Entrega"));
    popEntrega->addSeparator();
    MarcartodosositensdoDocparaserentreguepelodepsito1 =
        popEntrega->addAction(QStringLiteral("F4 - Selecionar todos os itens do Doc. para ser entregue pelo depósito "));
    Escolherositensaserementreguespelodepsito1 =
        popEntrega->addAction(QStringLiteral("F5 - Escolher os itens, individualmente a serem entregues pelo depósito"));
    Despacharositenspelodepsito1 = popEntrega->addAction(QStringLiteral("F7 - Fazer a Entrega dos Itens pelo depósito"));
    F9ConcluirEntregadeTodososItens1 =
        popEntrega->addAction(QStringLiteral("F9 - Concluir Entrega de Todos os Itens do Documento"));
    popEntrega->addSeparator();
    ListagemdeProdutosparaserementregues1 =
        popEntrega->addAction(QStringLiteral("&L - Listagem de Produtos para serem entregues"));
    // Qt emits customContextMenuRequested only under this policy. The point arrives in the tab's
    // own coordinates and popup expects screen coordinates, hence mapToGlobal.
    TabSheetEntrega->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TabSheetEntrega, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popEntrega->popup(TabSheetEntrega->mapToGlobal(p)); });

    // Each button and its menu item share one handler, so both ways always run the same checks. A
    // new pair needs only a new tuple, but all tuples must have the same types: button, action and
    // a handler without parameters. BitBtn5 and btRomaneio have no menu item and are connected
    // separately below.
    for (auto [b, a, f] : {std::tuple{BitBtn12, ColocarouTiraroDocumentonoRomaneio1, &T_FrmDocs::btRomaneioClick},
                           std::tuple{BitBtn16, MarcartodosositensdoDocparaserentreguepelodepsito1,
                                      &T_FrmDocs::EntregarTodosDeposito},
                           std::tuple{BitBtn11, Escolherositensaserementreguespelodepsito1, &T_FrmDocs::EscolherItensDeposito},
                           std::tuple{BitBtn14, Despacharositenspelodepsito1, &T_FrmDocs::AbrirEntregaDeposito},
                           std::tuple{BitBtn13, F9ConcluirEntregadeTodososItens1, &T_FrmDocs::ConcluirEntregaDocumento},
                           std::tuple{BitBtn15, SelecionarositensparaoRomaneiodeEntrega1,
                                      &T_FrmDocs::SelecionarItensRomaneio},
                           std::tuple{BitBtn17, ListagemdeProdutosparaserementregues1, &T_FrmDocs::BitBtn17Click}}) {
        connect(b, &QPushButton::clicked, this, f);
        connect(a, &QAction::triggered, this, f);
    }
    connect(btRomaneio, &QPushButton::clicked, this, &T_FrmDocs::btRomaneioClick);
    connect(BitBtn5, &QPushButton::clicked, this, &T_FrmDocs::BitBtn5Click);
    // Alt+C sends the document to collection; while the reversal's remark shows, its "&Confirmar" keeps
    // the letter.
    auto* altC = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_C), this);
    connect(altC, &QShortcut::activated, this, &T_FrmDocs::EnviarParaCobranca);
    // When the panel is open, Alt+C belongs both to this shortcut and to the "&Confirmar" button,
    // and Qt then reports the shortcut as ambiguous instead of activated. The visible panel
    // decides: the click goes to btnObs and on to the reversal. Otherwise the document goes to
    // collection.
    connect(altC, &QShortcut::activatedAmbiguously, this, [this] {
        if (pnlObs->isVisible())
            btnObs->click();
        else
            EnviarParaCobranca();
    });
}

// Gives true when the key was used, so that the caller can stop there. Other keys, F10 among them,
// give false and are left to the caller.
bool T_FrmDocs::teclaEntrega(QKeyEvent* e)
{
    // Combinations with Ctrl or Alt are left alone; otherwise Alt+F4, the usual key for closing a
    // window, would mark all items for the depot. Shift is not tested, so Shift+F2 acts as F2.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_F2:
        btRomaneioClick();
        return true;
    case Qt::Key_F4:
        EntregarTodosDeposito();
        return true;
    case Qt::Key_F5:
        EscolherItensDeposito();
        return true;
    case Qt::Key_F7:
        AbrirEntregaDeposito();
        return true;
    case Qt::Key_F9:
        ConcluirEntregaDocumento();
        return true;
    default:
        return false;
    }
}

// The shared first check of the delivery actions. It shows the message itself, so callers only
// test for a negative result and return without another warning.
int T_FrmDocs::documentoSelecionado()
{
    const int l = linhaAtual();
    if (l < 0)
        aviso(QStringLiteral("Selecione um documento !"), QLatin1Char('C'));
    return l;
}

// Works as a toggle for the whole document: the manifest mark found in the row decides whether the
// items are put in or taken out.
void T_FrmDocs::btRomaneioClick()
{
    if (documentoSelecionado() < 0)
        return;
    // The toggle depends on the stored state, so the row is read again first; with an old row the
    // question and the value written could go the wrong way. The index is then asked for anew.
    atualizarAtual();
    const int l = linhaAtual();
    if (docs_.field(l, QStringLiteral("entregaconcluida")).asString() == QLatin1String("S")) {
        aviso(QStringLiteral("Documento com entrega já finalizada."), QLatin1Char('C'));
        return;
    }
    const qint64 doc = docs_.field(l, QStringLiteral("documento")).asInteger();
    bool pode = false;
    // pode starts as false and changes only if the calls succeed, so a failure inside executar
    // counts as no permission. Because of the ||, the release is asked for only when the
    // operator's own right is missing.
    executar([&] {
        acesso::PedidoRemoto remoto;
        remoto.documento = doc;
        pode = acesso::temDireito(QStringLiteral("romaneio")) ||
               acesso::pedirLiberacao(QStringLiteral("romaneio"), QStringLiteral("Mudar item para entrega pelo romaneio"),
                                      remoto);
    });
    if (!pode)
        return;
    // A row with romaneio "S" asks "Desmarcar" and writes "N"; any other value, an empty one
    // included, asks "Marcar" and writes "S".
    const bool noRomaneio = docs_.field(l, QStringLiteral("romaneio")).asString() == QLatin1String("S");
    if (!T_frmMensagens::Mensagem(noRomaneio ? QStringLiteral("Desmarcar todos os itens para serem entregues ?")
                                             : QStringLiteral("Marcar todos os itens para serem entregues ?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // Starts as Incluido, so the notice below appears only when marcarRomaneioDocumento itself
    // answers JaIncluido.
    documentos::InclusaoRomaneio r = documentos::InclusaoRomaneio::Incluido;
    if (!executar([&] {
            r = documentos::marcarRomaneioDocumento(_dm14().ConnecDm14, doc,
                                                    noRomaneio ? QStringLiteral("N") : QStringLiteral("S"),
                                                    NumeroRomaneio);
        }))
        return;
    if (r == documentos::InclusaoRomaneio::JaIncluido)
        aviso(documentos::documentoJaIncluido(), QLatin1Char('I'));
    atualizarAtual();
}

// Marks the whole document for delivery by the depot, after the right or a release and a
// confirmation. EscolherItensDeposito is the way for single items.
void T_FrmDocs::EntregarTodosDeposito()
{
    const int l = documentoSelecionado();
    if (l < 0)
        return;
    bool pode = false;
    // The request is left empty here, unlike the manifest's, which names the document. As there,
    // an error leaves pode false and the action stops.
    executar([&] {
        pode = acesso::temDireito(QStringLiteral("entregaposterior")) ||
               acesso::pedirLiberacao(QStringLiteral("entregaposterior"),
                                      QStringLiteral("Mudar itens do pedido, para entrega pelo depósito."),
                                      acesso::PedidoRemoto{});
    });
    if (!pode)
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma Entrega de todos os produtos pelo depósito ?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // The last argument tells whether the delivery is still open: entregaconcluida "S" gives
    // false, "N" or an empty field gives true.
    documentos::marcarTodosParaEntrega(
        this, int(docs_.field(l, QStringLiteral("documento")).asInteger()), docs_.field(l, QStringLiteral("data")).asDate(),
        docs_.field(l, QStringLiteral("entregaconcluida")).asString() != QLatin1String("S"));
    atualizarAtual();
}

void T_FrmDocs::EscolherItensDeposito()
{
    if (documentoSelecionado() < 0)
        return;
    // VerItensDocumento takes no argument, so this member is what marks the opening as a choice of
    // depot items and has to be set before the call. The row is read again afterwards because the
    // choice may have changed the document.
    entrega = true;
    VerItensDocumento();
    atualizarAtual();
}

// Follows the same path as EscolherItensDeposito, with romaneio as the mark for a choice of
// manifest items.
void T_FrmDocs::SelecionarItensRomaneio()
{
    romaneio = true;
    VerItensDocumento();
    atualizarAtual();
}

void T_FrmDocs::AbrirEntregaDeposito()
{
    const int l = documentoSelecionado();
    if (l < 0)
        return;
    // Copied out of the list before the window opens, so the number stays the same whatever
    // happens to the current row meanwhile.
    const qint64 doc = docs_.field(l, QStringLiteral("documento")).asInteger();
    {
        // The window lives only in this inner block: it is filled, shown modally and destroyed
        // before the list reads the document again.
        T_frmaentregar f(this);
        f.txtdoc->setText(QString::number(doc));
        f.GroupBox2->setVisible(true);
        executar([&] { f.ClientDataSetDoc = documentos::documento(_dm3().ConnecDm3, int(doc)); });
        f.showModal();
    }
    atualizarAtual();
}

void T_FrmDocs::ConcluirEntregaDocumento()
{
    const int l = documentoSelecionado();
    if (l < 0)
        return;
    // A concluded delivery is turned away before the right is checked, so no supervisor is called
    // for nothing.
    if (docs_.field(l, QStringLiteral("entregaconcluida")).asString() == QLatin1String("S")) {
        aviso(QStringLiteral("Documento com entrega concluída !"), QLatin1Char('I'));
        return;
    }
    bool pode = false;
    executar([&] {
        pode = acesso::temDireito(QStringLiteral("concluirentrega")) ||
               acesso::pedirLiberacao(QStringLiteral("concluirentrega"),
                                      QStringLiteral("Despachar mercadoria - Concluir a entrega."), acesso::PedidoRemoto{});
    });
    if (!pode)
        return;
    const qint64 doc = docs_.field(l, QStringLiteral("documento")).asInteger();
    {
        // The delivery window is used here without showModal: its fields are filled and its button
        // handler is called directly, so F9 runs the same code as the button in that window. doc,
        // pergunta and listaAberta must be set before the call, as it runs at once.
        T_frmaentregar f(this);
        f.txtdoc->setText(QString::number(doc));
        f.doc = doc;
        f.pergunta = true;
        f.listaAberta = false;
        f.btentregaClick();
    }
    atualizarAtual();
}

// Opens the delivery data of the current document for editing, filled from the list's row, and
// refuses a document whose delivery is concluded.
void T_FrmDocs::BitBtn5Click()
{
    const int l = documentoSelecionado();
    if (l < 0)
        return;
    // Reads a column of the row l by name. It holds the index and not the values, so it must not
    // be used after atualizarAtual, which may move the document.
    const auto c = [&](const char* n) { return docs_.field(l, QString::fromLatin1(n)); };
    if (c("entregaconcluida").asString() == QLatin1String("S")) {
        aviso(QStringLiteral("Documento com entrega já finalizada."), QLatin1Char('C'));
        return;
    }
    {
        T_frmEntrega e(this);
        e.documento = c("documento").asString();
        e.codCliente = c("codigocliente").asInteger();
        e.txtrecebedor->setText(c("responsavelreceber").asString());
        e.txtendent->setText(c("enderecoentrega").asString());
        e.txtnument->setText(c("numeroentrega").asString());
        e.txtbaient->setText(c("bairroentrega").asString());
        e.txtcidadeent->setText(c("cidadeentrega").asString());
        e.txtentrega->setText(c("obsentrega").asString());
        e.TxtCep->setText(c("cepentrega").asString());
        // Keeps hours and minutes only: "14:30:00" is shown as "14:30".
        e.cbohora->setEditText(c("horaentrega").asString().left(5));
        // Without a valid delivery date the field keeps the date that the window gave it.
        if (c("dataentrega").asDate().isValid())
            e.DataEnt->setDate(c("dataentrega").asDate());
        e.showModal();
    }
    atualizarAtual();
}

// The loading list does not depend on the current document, so there is no selection check and no
// reload.
void T_FrmDocs::BitBtn17Click()
{
    T_frmRomaneioCarregamento f(this);
    f.showModal();
}

// Does two things in turn: sends the current document, if there is one and the operator agrees,
// and then opens the collection screen. With an empty list or the answer "Não" the sending is
// skipped and the screen still opens.
void T_FrmDocs::EnviarParaCobranca()
{
    const int l = linhaAtual();
    if (l >= 0 && T_frmMensagens::Mensagem(QStringLiteral("Enviar documento para cobrança ? "), QLatin1Char('Q'),
                                           {mbSim, mbNao})) {
        const qint64 doc = docs_.field(l, QStringLiteral("documento")).asInteger();
        banking::cobranca::Envio envio;
        bool ok = false;
        // ErroCobranca carries a message meant for the operator and is caught here, outside
        // executar. Both this error and a false from executar end the method without opening the
        // screen.
        try {
            ok = executar([&] { envio = banking::cobranca::enviarDocumento(_dm15().ConnecDm15, sessao_, doc); });
        } catch (const banking::ErroCobranca& e) {
            aviso(e.mensagem, QLatin1Char('I'));
            return;
        }
        if (!ok)
            return;
        // Only a document that had nothing to send stops here. One already sent goes on to the
        // screen even when titulos is 0.
        if (!envio.jaEnviado && envio.titulos == 0) {
            aviso(banking::cobranca::semParcelas(), QLatin1Char('I'));
            return;
        }
    }
    // The screen is supplied from outside and may be absent, so it is tested before the call.
    if (documentos::telasExternas().cobranca)
        documentos::telasExternas().cobranca(this);
}
