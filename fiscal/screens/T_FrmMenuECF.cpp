/*
 * Shows the menu of printer commands and workstation printing settings, and runs the command the
 * operator picks. The constructor only builds the tabs and connects the buttons; FormShow then
 * reads the stored parameters, fills the fields and decides which buttons may be used. Commands
 * that get a Retorno pass it to fiscal::mostrarRetorno before they look at its result, so the
 * printer's messages come first. Opening a till, setting parameters and, when one is installed,
 * cancelling a coupon go to functions supplied from outside.
 */
#include "fiscal/screens/T_FrmMenuECF.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "core/access/screens/PortoesVenda.h"
#include "core/Relogio.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/MenuFiscal.h"
#include "fiscal/ModeloECF.h"
#include "fiscal/NaoFiscal.h"
#include "fiscal/screens/FiscalGlobals.h"
#include "fiscal/screens/TelasTef.h"
#include "fiscal/screens/T_frmmapaResumoECF.h"
#include "fiscal/screens/TelasExportacaoECF.h"
#include "fiscal/ExportacoesECF.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/ui/TeclasEmOrdem.h"
#include "platform/db/TextoDoErro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Because the list is editable, its text need not be one of the items, so the save reads
// currentText() and not the index. The first item shows until FormShow puts the stored code in its
// place. pai owns the widget.
QComboBox* lista(QWidget* pai, const QStringList& itens)
{
    auto* c = new QComboBox(pai);
    // The stored code shows as the list's text until another item is picked.
    c->setEditable(true);
    c->addItems(itens);
    return c;
}

QString campoCf(const char* nome)
{
    return parametrosAtuais().cf.texto(QLatin1String(nome));
}

} // namespace

T_FrmMenuECF::T_FrmMenuECF(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(glb_titulo);
    // Its commands are chosen by the operator's keys, never by a code the barcode reader sends while it
    // is open: that code goes to the desk below once the menu is closed.
    ui::marcarComoMenu(this);
    lblTitulo = rotuloTitulo(QStringLiteral("Comandos do ECF/TEF/Configurações"), this);
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(abaFerramentas(), QStringLiteral("Menu FISCAL - Ferramentas ECF"));
    PageControl1->addTab(abaImpressoras(), QStringLiteral("Impressoras"));
    PageControl1->addTab(abaConfiguracoes(), QStringLiteral("Configurações"));
    btFechar = new QPushButton(QStringLiteral("&Fechar Janela"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblTitulo);
    l->addWidget(PageControl1, 1);
    l->addWidget(painelMemoriaFiscal());
    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(btFechar);
    l->addLayout(base);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 420);
}

QWidget* T_FrmMenuECF::abaFerramentas()
{
    auto* aba = new QWidget(this);
    btLeituraX = new QPushButton(QStringLiteral("&1 -Leitura X       "), aba);
    btAbrirGaveta = new QPushButton(QStringLiteral("&2 -Abrir Gaveta     "), aba);
    btCancelarCupom = new QPushButton(QStringLiteral("&3 - Cancelar Ultimo cupom     "), aba);
    btReducaoZ = new QPushButton(QStringLiteral("&4 -Redução Z       "), aba);
    txECFExportar = new QPushButton(QStringLiteral("&5 - ECF- Exportar Dados "), aba);
    btIniciarMov = new QPushButton(QStringLiteral("&6 - Iniciar movimento     "), aba);
    btTefAdm = new QPushButton(QStringLiteral("&7 - TEF - Administração     "), aba);
    btUtilECF = new QPushButton(QStringLiteral("&8 - Utilitário ECF     "), aba);
    bt60m = new QPushButton(QStringLiteral("60m"), aba);
    bt60a = new QPushButton(QStringLiteral("60a"), aba);

    // setMenu() does not take ownership, so each menu is made a child of its button, which deletes
    // it.
    auto* exportar = new QMenu(txECFExportar);
    mnMemoriaFiscal = exportar->addAction(QStringLiteral("Memória Fiscal"));
    mnSintegraBematech = exportar->addAction(QStringLiteral("Exportar para o Sintegra Bematech"));
    mnSintegraDaruma = exportar->addAction(QStringLiteral("Exportar para o Sintegra Daruma"));
    mnMapaResumo = exportar->addAction(QStringLiteral("Mapa Resumo ECF"));
    mnDownloadMFD = exportar->addAction(QStringLiteral("Download MFD"));
    exportar->addSeparator();
    // Entries without an action in this system; the complete SPED file is never made from the printer.
    exportar->addAction(QStringLiteral("Relatório Tipo E - COTEPE/ICMS 17/04"));
    exportar->addAction(QStringLiteral("DAV Emitidos pelo ECF "));
    exportar->addAction(QStringLiteral("SPED Fiscal Completo pelo ECF"))->setEnabled(false);
    connect(mnMemoriaFiscal, &QAction::triggered, this, &T_FrmMenuECF::mnMemoriaFiscalClick);
    connect(mnSintegraBematech, &QAction::triggered, this, &T_FrmMenuECF::mnSintegraBematechClick);
    connect(mnSintegraDaruma, &QAction::triggered, this, &T_FrmMenuECF::mnSintegraDarumaClick);
    connect(mnMapaResumo, &QAction::triggered, this, &T_FrmMenuECF::mnMapaResumoClick);
    connect(mnDownloadMFD, &QAction::triggered, this, &T_FrmMenuECF::mnDownloadMFDClick);
    txECFExportar->setMenu(exportar);
    auto* tef = new QMenu(btTefAdm);
    mnTefRede0 = tef->addAction(QStringLiteral("VISA, AMEX, REDECARD"));
    mnTefRede3 = tef->addAction(QStringLiteral("HiperCard"));
    mnTefRede4 = tef->addAction(QStringLiteral("Petrocard"));
    mnAdmTefDedicado = tef->addAction(QStringLiteral("Funções TEF Dedicado - Client SiTef"));
    btTefAdm->setMenu(tef);
    // Enabled when the workstation pays through TEF (FormShow).
    btTefAdm->setEnabled(false);
    // The entries start disabled along with the button, as FormShow turns on only one of the two
    // groups: the three networks or the dedicated entry.
    for (QAction* a : {mnTefRede0, mnTefRede3, mnTefRede4, mnAdmTefDedicado})
        a->setEnabled(false);
    connect(mnTefRede0, &QAction::triggered, this, [this] { tefAdmClick(0); });
    connect(mnTefRede3, &QAction::triggered, this, [this] { tefAdmClick(3); });
    connect(mnTefRede4, &QAction::triggered, this, [this] { tefAdmClick(4); });
    connect(mnAdmTefDedicado, &QAction::triggered, this, &T_FrmMenuECF::mnAdmTefDedicadoClick);

    auto* g = new QGridLayout(aba);
    // Both columns must hold the same number of buttons: the loop counts by coluna1 and uses the
    // same index in coluna2, so a button added to one alone would be left out or read past the
    // end.
    const QList<QPushButton*> coluna1 = {btLeituraX, btAbrirGaveta, btCancelarCupom, btReducaoZ, txECFExportar};
    const QList<QPushButton*> coluna2 = {btIniciarMov, btTefAdm, btUtilECF, bt60m, bt60a};
    for (int i = 0; i < coluna1.size(); ++i) {
        g->addWidget(coluna1[i], i, 0);
        g->addWidget(coluna2[i], i, 1);
    }
    g->setRowStretch(coluna1.size(), 1);

    connect(btLeituraX, &QPushButton::clicked, this, &T_FrmMenuECF::btLeituraXClick);
    connect(btAbrirGaveta, &QPushButton::clicked, this, &T_FrmMenuECF::btAbrirGavetaClick);
    connect(btCancelarCupom, &QPushButton::clicked, this, &T_FrmMenuECF::btCancelarCupomClick);
    connect(btReducaoZ, &QPushButton::clicked, this, &T_FrmMenuECF::btReducaoZClick);
    connect(btIniciarMov, &QPushButton::clicked, this, &T_FrmMenuECF::btIniciarMovClick);
    connect(btUtilECF, &QPushButton::clicked, this, &T_FrmMenuECF::btUtilECFClick);
    connect(bt60m, &QPushButton::clicked, this, &T_FrmMenuECF::bt60mClick);
    connect(bt60a, &QPushButton::clicked, this, &T_FrmMenuECF::bt60aClick);
    return aba;
}

QWidget* T_FrmMenuECF::painelMemoriaFiscal()
{
    pnlMemoriaFiscal = new QFrame(this);
    pnlMemoriaFiscal->setFrameShape(QFrame::StyledPanel);
    txtDataInicialMF = new QLineEdit(pnlMemoriaFiscal);
    txtDataFinalMF = new QLineEdit(pnlMemoriaFiscal);
    // The mask keeps the slashes in the text: eight typed digits read back as dd/mm/yyyy, the form
    // btOkMFClick passes on, and an untouched field reads back as the two slashes alone.
    for (QLineEdit* e : {txtDataInicialMF, txtDataFinalMF})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    chkGravarArquivo = new QCheckBox(QStringLiteral("Gravar em Arquivo"), pnlMemoriaFiscal);
    chkSimplificada = new QCheckBox(QStringLiteral("Simplificada"), pnlMemoriaFiscal);
    btOkMF = new QPushButton(QStringLiteral("&OK"), pnlMemoriaFiscal);
    btCancelarMF = new QPushButton(QStringLiteral("Ca&ncelar"), pnlMemoriaFiscal);
    auto* g = new QGridLayout(pnlMemoriaFiscal);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial:"), pnlMemoriaFiscal), 0, 0);
    g->addWidget(txtDataInicialMF, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Final:"), pnlMemoriaFiscal), 0, 2);
    g->addWidget(txtDataFinalMF, 0, 3);
    g->addWidget(chkGravarArquivo, 1, 0, 1, 2, Qt::AlignLeft);
    g->addWidget(chkSimplificada, 1, 2, 1, 2, Qt::AlignLeft);
    g->addWidget(btOkMF, 2, 2);
    g->addWidget(btCancelarMF, 2, 3);
    // Stays hidden until mnMemoriaFiscalClick shows it. Cancelling hides it again without clearing
    // the dates, so they are still there the next time.
    pnlMemoriaFiscal->hide();
    connect(btOkMF, &QPushButton::clicked, this, &T_FrmMenuECF::btOkMFClick);
    connect(btCancelarMF, &QPushButton::clicked, pnlMemoriaFiscal, &QWidget::hide);
    return pnlMemoriaFiscal;
}

QWidget* T_FrmMenuECF::abaImpressoras()
{
    auto* aba = new QWidget(this);
    // Each caption starts with the code that is stored, and btSalvarImpressaoClick cuts it by
    // length: two characters for the cupom, carnê and recibo models, one for the printer model and
    // the Sim/Não lists. A new item has to keep that prefix width.
    cboModCupom =
        lista(aba, {QStringLiteral("01- Bobina"), QStringLiteral("02- Carta"), QStringLiteral("03- Bobina 2 col"),
                    QStringLiteral("04- Bobina resumido"), QStringLiteral("05- Bobina resumido 2 col")});
    cbocarne = lista(aba, {QStringLiteral("01 - Normal (carta)"), QStringLiteral("02 - Pré-impresso"),
                           QStringLiteral("03 - Pré-impresso 2")});
    cboEntradaCarne = lista(aba, {QStringLiteral("Sim"), QStringLiteral("Não")});
    cborecibo = lista(aba, {QStringLiteral("Sim"), QStringLiteral("Não")});
    txtAvancoLinhas = new QLineEdit(aba);
    txtAvancoLinhas->setMaxLength(2);
    cboImpressora =
        lista(aba, {QStringLiteral("0- Nenhuma"), QStringLiteral("1- Matricial 80 colunas (ex:LX-300)"),
                    QStringLiteral("2- Mini-impressora Matricial"), QStringLiteral("3- Mini-impressora térmica")});
    cboModeloRecibo = lista(aba, {QStringLiteral("01 - compacto 1 coluna"), QStringLiteral("02 - compacto 2 colunas"),
                                  QStringLiteral("03 - expandido (folha inteira)")});
    txtUsaGerenciador = new QLineEdit(aba);
    txtDiretoImp = new QLineEdit(aba);
    for (QLineEdit* e : {txtUsaGerenciador, txtDiretoImp}) {
        e->setMaxLength(1);
        ui::campoMaiusculo(e);
    }
    // This one is stored by its caption and not by a code, cut at 30 characters; the longest item
    // here has 25.
    CboImpCheque = lista(aba, {QStringLiteral("0 - Nenhuma.."), QStringLiteral("1 - Bematech DP-20 Plus"),
                               QStringLiteral("2 - Bematech Fiscal FI-40")});
    btRestaurar = new QPushButton(QStringLiteral("&Restaura padrão"), aba);
    btSalvarImpressao = new QPushButton(QStringLiteral("&Salvar Configurações de impressão "), aba);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Modelo para Cupom de venda :"), cboModCupom);
    f->addRow(QStringLiteral("Modelo carnê:"), cbocarne);
    f->addRow(QStringLiteral("Imprimir entrada no carnê ? "), cboEntradaCarne);
    f->addRow(QStringLiteral("Imprimir recibo de caixa ? (S/N)"), cborecibo);
    f->addRow(QStringLiteral("Número de linhas para avanço :"), txtAvancoLinhas);
    f->addRow(QStringLiteral("Modelo de Impressora :"), cboImpressora);
    f->addRow(QStringLiteral("Modelo Recibo :"), cboModeloRecibo);
    f->addRow(QStringLiteral("Usar Gerenciador de windows ? (S/N):"), txtUsaGerenciador);
    f->addRow(QStringLiteral("Imprimir direto para LPT1(S/N):"), txtDiretoImp);
    f->addRow(QStringLiteral("Impressora Cheque"), CboImpCheque);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btRestaurar);
    botoes->addWidget(btSalvarImpressao);
    auto* l = new QVBoxLayout(aba);
    l->addLayout(f);
    l->addLayout(botoes);
    l->addStretch();
    connect(btRestaurar, &QPushButton::clicked, this, &T_FrmMenuECF::btRestaurarClick);
    connect(btSalvarImpressao, &QPushButton::clicked, this, &T_FrmMenuECF::btSalvarImpressaoClick);
    return aba;
}

QWidget* T_FrmMenuECF::abaConfiguracoes()
{
    auto* aba = new QWidget(this);
    btConfigurar = new QPushButton(QStringLiteral("&Configurar parâmetros"), aba);
    auto* l = new QVBoxLayout(aba);
    l->addWidget(btConfigurar);
    l->addStretch();
    connect(btConfigurar, &QPushButton::clicked, this, &T_FrmMenuECF::btConfigurarClick);
    return aba;
}

void T_FrmMenuECF::primeiraExibicao()
{
    FormShow();
}

// The order of the steps matters, since later ones overrule earlier ones: the TEF settings may
// enable btTefAdm, a workstation without a printer disables it again, and the PAF check disables
// the printer, TEF, till and 60m/60a buttons whatever came before.
void T_FrmMenuECF::FormShow()
{
    PageControl1->setCurrentIndex(0);
    const Parametros p = parametrosAtuais();
    if (p.ecf.texto(QStringLiteral("tef")) == QLatin1String("S")) {
        const bool dedicado = p.ecf.texto(QStringLiteral("tefdedicado")) == QLatin1String("S");
        for (QAction* a : {mnTefRede0, mnTefRede3, mnTefRede4})
            a->setEnabled(!dedicado);
        mnAdmTefDedicado->setEnabled(dedicado);
        btTefAdm->setEnabled(true);
    }
    // Needs both the right and an installed function; without the second a click would do nothing.
    btConfigurar->setEnabled(acesso::temDireito(QStringLiteral("rotconf")) && bool(configurarParametros));
    // The menu opens a till when this workstation has none open (a till already open keeps its one
    // opening).
    btIniciarMov->setEnabled(iniciarMovimentoPermitido && bool(abrirCaixa));
    // Applies when the workstation has no printer. The drawer, the export menu and the utility
    // stay as they were, as their buttons are not in this list.
    if (fiscal::impressoraDe(p.ecf, glb_ip, glb_PAF, glb_filial).semImpressora()) {
        btLeituraX->setEnabled(false);
        btReducaoZ->setEnabled(false);
        btCancelarCupom->setEnabled(false);
        btTefAdm->setEnabled(false);
    }
    // On even without a printer; capturar60 stops by itself for a model that has no type 60
    // reports.
    bt60m->setEnabled(true);
    bt60a->setEnabled(true);

    // The printing settings as stored: the codes, not the items' captions.
    const auto ecf = [&p](const char* c) { return p.ecf.texto(QLatin1String(c)); };
    // setEditText() changes the text and not the picked item. A stored 01 shows as 01, and saving
    // it untouched takes left(2) and writes 01 again; picking 02- Carta shows the whole caption
    // and saves 02.
    cboModCupom->setEditText(ecf("modelocupom"));
    cbocarne->setEditText(ecf("modelocarne"));
    cboEntradaCarne->setEditText(campoCf("impentradacarne"));
    cborecibo->setEditText(campoCf("recibocaixa"));
    txtAvancoLinhas->setText(ecf("avancolinhas"));
    cboImpressora->setEditText(ecf("modeloimpressora"));
    cboModeloRecibo->setEditText(ecf("modelorecibo"));
    txtUsaGerenciador->setText(ecf("usargerenciador"));
    txtDiretoImp->setText(ecf("impdiretolpt1"));
    CboImpCheque->setEditText(ecf("impressoracheque"));

    setWindowTitle(glb_titulo);
    if (acesso::VerificaPAF(
            QStringLiteral("PAF-ECF - Somente retaguarda.\n\rMenu Fiscal desativado. Utilize o menu fiscal no "
                           "DeraZUZ."),
            {campoCf("EmitirNF_e"), campoCf("emissornfe")})) {
        // Comes after the other enabling steps so that nothing turns these buttons on again. The
        // export menu and the utility button are not in the list, so the focus below can still go
        // to txECFExportar.
        for (QPushButton* b :
             {bt60m, bt60a, btLeituraX, btAbrirGaveta, btCancelarCupom, btReducaoZ, btIniciarMov, btTefAdm})
            b->setEnabled(false);
    }
    // The first focus is on the first command that changes nothing (the export menu, which only
    // opens its list), so that an Enter pressed on arrival neither prints nor opens the drawer.
    if (txECFExportar->isEnabled())
        txECFExportar->setFocus();
    else
        btFechar->setFocus();
}

void T_FrmMenuECF::btLeituraXClick()
{
    // The printer is built again from the parameters for each command. The menu closes whatever
    // the answer was, once its messages have been shown.
    fiscal::mostrarRetorno(LeituraXECF(fiscal::impressoraAtual()));
    accept();
}

void T_FrmMenuECF::btAbrirGavetaClick()
{
    // An exception is shown and goes no further, so the menu closes on this path as well.
    try {
        fiscal::mostrarRetorno(AbrirGavetaECF(fiscal::impressoraAtual()));
    } catch (const std::exception& e) {
        T_frmMensagens::Mensagem(QString::fromUtf8(e.what()), QLatin1Char('E'), {mbOk});
    }
    accept();
}

// Passes two gates before anything is cancelled: the question, then the right venexcluir or a
// release asked for through pedirLiberacao. A refusal at either returns with the menu open and
// nothing sent to the printer.
void T_FrmMenuECF::btCancelarCupomClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja realmente cancelar o cupom  ? "), QLatin1Char('Q'),
                                  {mbSim, mbNao}))
        return;
    // Set before the right is tested: with the right, pedirLiberacao is never called and the
    // current operator stands as the one who released the cancellation.
    glb_operadorLiberacao = glb_operador;
    if (!acesso::temDireito(QStringLiteral("venexcluir")) &&
        !acesso::pedirLiberacao(QStringLiteral("venexcluir"), QStringLiteral("Excluir cupom fiscal"),
                                acesso::PedidoRemoto{}))
        return;
    // When a function is installed it takes over the whole cancellation, and the code below, with
    // its deletion of sale rows, is not reached. Its true closes the menu; false leaves it open.
    if (cancelarUltimoCupom) {
        if (cancelarUltimoCupom(this, glb_operadorLiberacao))
            accept();
        return;
    }
    // The printer cancels first: the workstation's sale rows go only with a cancelled coupon, so a
    // refusal leaves the coupon and its items as they were.
    const fiscal::Retorno r = CancelarCupomFiscal(fiscal::impressoraAtual());
    fiscal::mostrarRetorno(r);
    if (!r.ok) {
        // The general text is only for a refusal that came without messages; otherwise
        // mostrarRetorno has already shown what the operation had to say.
        if (r.avisos.isEmpty())
            T_frmMensagens::Mensagem(QStringLiteral("O ECF não cancelou o cupom. Os itens da venda foram mantidos."),
                                     QLatin1Char('E'), {mbOk});
        return;
    }
    try {
        fiscal::excluirItensDaEstacao(_dm6().ConnecDm6, glb_ip);
    } catch (const DbError& e) {
        // By now the printer has cancelled the coupon, so the message speaks only of the rows that
        // could not be deleted. The menu stays open.
        mensagem =
            QStringLiteral("Não foi possível excluir os itens da venda deste terminal: ") + db::textoAoOperador(e);
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('E'), {mbOk});
        return;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Cupom fiscal cancelado no ECF.\rOs itens da venda foram excluídos."),
                             QLatin1Char('I'), {mbOk});
    accept();
}

void T_FrmMenuECF::btReducaoZClick()
{
    // A printer that made today's reduction already makes no other: the operator is told, nothing is
    // sent, and the menu stays open.
    if (const std::optional<QDateTime> feita = fiscal::ReducaoZDeHoje(fiscal::impressoraAtual())) {
        T_frmMensagens::Mensagem(fiscal::textoReducaoZDeHoje(*feita), QLatin1Char('I'), {mbOk});
        return;
    }
    // Answering No closes the menu through reject(), whereas a refused release just below returns
    // with it open.
    if (!T_frmMensagens::Mensagem(
            QStringLiteral("A Redução Z impossibilitará novas impressões\rde Cupons Fiscais!\r\rContinua ?"),
            QLatin1Char('Q'), {mbSim, mbNao})) {
        reject();
        return;
    }
    if (!acesso::temDireito(QStringLiteral("gerente")) &&
        !acesso::pedirLiberacao(QStringLiteral("gerente"), QStringLiteral("Redução Z"), acesso::PedidoRemoto{}))
        return;
    // Taken once, so that the reduction and both captures use the same printer even when
    // mostrarRetorno reloads the ecf row in between.
    const fiscal::Impressora imp = fiscal::impressoraAtual();
    const fiscal::Retorno z = ReducaoZECF(imp, reducaoZ());
    fiscal::mostrarRetorno(z);
    // A reduction the printer did not make is neither captured nor said done: the menu stays open for
    // the X reading the message speaks of.
    if (!z.ok)
        return;
    relogio::esperar(500);
    const QChar modelo = imp.modelo;
    // A printer whose reduction is not captured: the operator is told to type the day's map.
    const QString digitar = fiscal::avisoMapaResumoADigitar(modelo);
    if (!digitar.isEmpty())
        T_frmMensagens::Mensagem(digitar, QLatin1Char('I'), {mbOk});
    // Only models 1 and 3 have their reduction captured here, each from its own folder: model 1
    // from pastaRelatoriosBematech(), model 3 from the root of drive C.
    if (modelo == QLatin1Char('1') || modelo == QLatin1Char('3')) {
        const QString pasta = modelo == QLatin1Char('1') ? fiscal::pastaRelatoriosBematech() : QStringLiteral("C:\\");
        try {
            // The master report goes first, with a pause of one second before the analytic one. If
            // the first throws, the second is skipped; the error is shown and the menu still
            // closes, since the printer has already made the reduction.
            ImportarTipo60Mestre(imp, pasta);
            relogio::esperar(1000);
            ImportarTipo60Analitico(imp, pasta);
        } catch (const std::exception& e) {
            T_frmMensagens::Mensagem(QString::fromUtf8(e.what()), QLatin1Char('E'), {mbOk});
        }
    }
    accept();
}

fiscal::ReducaoZ T_FrmMenuECF::reducaoZ()
{
    // Filled by position, so the order must match the fields of fiscal::ReducaoZ. The values are
    // read at the call, after the operator has confirmed.
    return {glb_filial, parametrosAtuais().cf.texto(QStringLiteral("bdorigemprevenda")).trimmed(), glb_data};
}

void T_FrmMenuECF::btIniciarMovClick()
{
    // glb_caixaAberto is read after the function returns: 0 keeps the button enabled for another
    // try, and any other value disables it.
    if (abrirCaixa)
        abrirCaixa(this);
    // A till opened here leaves nothing more to open.
    iniciarMovimentoPermitido = glb_caixaAberto == 0;
    btIniciarMov->setEnabled(iniciarMovimentoPermitido);
}

void T_FrmMenuECF::btUtilECFClick()
{
    T_frmMensagens::Mensagem(
        QStringLiteral("Atenção ! Use essa funcionalidade para configurar parâmetros ou realizar testes no "
                       "ECF. É aconselhável utilizar esse recurso sob orientações do suporte técnico da "
                       "VO Rudavara.\r\n\r\n Continuar ?"),
        QLatin1Char('Q'), {mbSim, mbNao});
}

// Shared by the 60m and 60a buttons; mestre picks both the text and the import. It captures on
// request and leaves the menu open, whereas btReducaoZClick captures by itself after a reduction.
void T_FrmMenuECF::capturar60(bool mestre)
{
    T_frmMensagens::Mensagem(mestre ? QStringLiteral("Tecle [Enter] para salvar o relatório 60m  !")
                                    : QStringLiteral("Tecle [Enter] para salvar o relatório 60a  !"),
                             QLatin1Char('I'), {mbOk});
    const fiscal::Impressora imp = fiscal::impressoraAtual();
    const QChar modelo = imp.modelo;
    const fiscal::ModeloECF& descricao = fiscal::modeloECF(modelo);
    // pastaRelatorios is a callable that may be empty, so this test must stay ahead of the call
    // below. A model without type 60 reports ends here.
    if (!descricao.relatoriosTipo60 || !descricao.pastaRelatorios)
        return;
    const QString pasta = descricao.pastaRelatorios();
    try {
        if (mestre)
            ImportarTipo60Mestre(imp, pasta);
        else
            ImportarTipo60Analitico(imp, pasta);
    } catch (const std::exception& e) {
        T_frmMensagens::Mensagem(QString::fromUtf8(e.what()), QLatin1Char('E'), {mbOk});
    }
}

void T_FrmMenuECF::bt60mClick()
{
    capturar60(true);
}

void T_FrmMenuECF::bt60aClick()
{
    capturar60(false);
}

void T_FrmMenuECF::tefAdmClick(int rede)
{
    redecartao = rede;
    fiscal::TefAdm(this, redecartao);
}

void T_FrmMenuECF::mnAdmTefDedicadoClick()
{
    // The fiscal:: is needed: unqualified, the name would mean this method and not the free
    // function.
    fiscal::mnAdmTefDedicadoClick(this);
}

// Changes only what the fields show; nothing is stored until btSalvarImpressaoClick. The captions
// set here must start with the right codes, as the save cuts them: 02- Carta is stored as 02, Não
// as N. CboImpCheque keeps its value.
void T_FrmMenuECF::btRestaurarClick()
{
    cboImpressora->setCurrentText(QStringLiteral("1- Matricial 80 colunas (ex:LX-300)"));
    txtUsaGerenciador->setText(QStringLiteral("S"));
    txtAvancoLinhas->setText(QStringLiteral("09"));
    txtDiretoImp->setText(QStringLiteral("N"));
    cboModCupom->setCurrentText(QStringLiteral("02- Carta"));
    cbocarne->setCurrentText(QStringLiteral("01 - Normal (carta)"));
    cboEntradaCarne->setCurrentText(QStringLiteral("Não"));
    cboModeloRecibo->setCurrentText(QStringLiteral("01 - compacto 1 coluna"));
    cborecibo->setCurrentText(QStringLiteral("Não"));
}

void T_FrmMenuECF::btSalvarImpressaoClick()
{
    fiscal::ImpressaoEstacao v;
    v.modelocupom = cboModCupom->currentText().left(2);
    v.modelocarne = cbocarne->currentText().left(2);
    v.modeloimpressora = cboImpressora->currentText().left(1);
    v.impdiretolpt1 = txtDiretoImp->text().left(1);
    v.impressoracheque = CboImpCheque->currentText().left(30);
    // avancolinhas and usargerenciador go uncut, since their fields already limit them to two
    // characters and one.
    v.avancolinhas = txtAvancoLinhas->text();
    v.modelorecibo = cboModeloRecibo->currentText().left(2);
    v.usargerenciador = txtUsaGerenciador->text();
    v.recibocaixa = cborecibo->currentText().left(1);
    v.impentradacarne = cboEntradaCarne->currentText().left(1);
    try {
        // After the write both rows are read again, because FormShow fills most fields from ecf
        // but impentradacarne and recibocaixa from cf. A DbError in any of the three steps shows
        // the message and leaves the menu open with the typed values.
        fiscal::salvarImpressao(_dm5().ConnecDm5, glb_ip, glb_filial, v);
        fiscal::recarregarECF();
        _dm().ClientDataSetCf = _dm().ConnecDm.select(
            QStringLiteral("select * from configfinanc where codigofilial = :f"), {{QStringLiteral("f"), glb_filial}});
        _dm().ClientDataSetCf.first();
    } catch (const DbError& e) {
        mensagem = QStringLiteral("Erro ao salvar as configurações de impressão ! ") + db::textoAoOperador(e);
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('E'), {mbOk});
        return;
    }
    mensagem = QStringLiteral("Alterações salvas com sucesso!");
    T_frmMensagens::Mensagem(mensagem, QLatin1Char('I'), {mbOk});
}

void T_FrmMenuECF::btConfigurarClick()
{
    if (configurarParametros)
        configurarParametros(this);
}

void T_FrmMenuECF::mnMapaResumoClick()
{
    // Lives on the stack: it is destroyed at the end of the method, before its parent, and so is
    // not deleted twice.
    T_frmmapaResumoECF f(this);
    f.showModal();
}

void T_FrmMenuECF::mnMemoriaFiscalClick()
{
    // Shown before the timer is set, since a hidden field cannot take the focus.
    pnlMemoriaFiscal->show();
    // Once the drop-down that chose the entry has closed and given the focus back.
    QTimer::singleShot(0, txtDataInicialMF, [this] {
        // txtDataInicialMF is the timer's context object, so this does not run if the window has
        // been destroyed by then.
        activateWindow();
        txtDataInicialMF->setFocus();
    });
}

void T_FrmMenuECF::btOkMFClick()
{
    const fiscal::Impressora imp = fiscal::impressoraAtual();
    // Model "2" reads nothing and keeps the panel open.
    if (imp.modelo == QLatin1Char('2'))
        return;
    // The dates go as shown, "dd/mm/yyyy"; the Epson library takes them without the slashes.
    const fiscal::Retorno r = fiscal::leituraMemoriaFiscal(imp, txtDataInicialMF->text(), txtDataFinalMF->text(),
                                                           chkGravarArquivo->isChecked(), chkSimplificada->isChecked());
    // The panel is hidden after the messages whatever the printer answered; the dates stay in the
    // fields.
    fiscal::mostrarRetorno(r);
    pnlMemoriaFiscal->hide();
}

void T_FrmMenuECF::mnSintegraBematechClick()
{
    {
        // The inner block destroys this window before the Daruma one can open.
        TfrmPrincipal f(this);
        f.showModal();
    }
    // For model 4 the Daruma window follows by itself once the first is closed.
    if (fiscal::impressoraAtual().modelo == QLatin1Char('4'))
        mnSintegraDarumaClick();
}

void T_FrmMenuECF::mnSintegraDarumaClick()
{
    T_frmSintegra_Daruma f(this);
    f.showModal();
}

void T_FrmMenuECF::mnDownloadMFDClick()
{
    T_frmMfdEcf f(this);
    f.showModal();
}
