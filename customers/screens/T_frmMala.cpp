/*
 * Turns the customer list's filter and a chosen letter template into printed letters, as
 * high-quality pages or as printer text, and shows them in a preview. The caller fills the filter
 * fields and passes the filter's type to definirTipo, which settles whether collection letters are
 * possible. Choosing a template enables printing; btImprimirClick then checks the filter and hands
 * over to imprimir, which gathers the options, builds the letters and previews them. Only the
 * template's number is kept between choosing and printing, so the template is read again at print
 * time. filtroConsumido tells the caller whether the filter may still be used.
 */
#include "customers/screens/T_frmMala.h"

#include "analysis/AtualizacaoReceber.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "customers/Cartas.h"
#include "customers/screens/ImpressaoCartas.h"
#include "customers/screens/T_frmMalaDireta.h"
#include "platform/files/Paths.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace clientes;

namespace {

QCheckBox* caixa(QWidget* pai, const char* nome, const QString& legenda, bool marcada)
{
    auto* c = new QCheckBox(legenda, pai);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(marcada);
    return c;
}

// Restores the cursor however the printing ends.
struct CursorEspera {
    // Qt stacks override cursors, so each one set here needs exactly one restore; the destructor
    // gives it on the early returns of imprimir too.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Builds the window in its starting state: birthday letters, no template chosen, printing off. The
// options that depend on the kind of letter or on the printer start disabled, and the click
// handlers turn them on.
T_frmMala::T_frmMala(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmMala"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    auto* faixa = new QFrame(this);
    faixa->setStyleSheet(QStringLiteral("background:white;"));
    auto* lf = new QHBoxLayout(faixa);
    auto* titulos = new QVBoxLayout;
    titulos->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Mala Direta"), faixa));
    titulos->addWidget(new QLabel(QStringLiteral("para clientes..."), faixa));
    lf->addLayout(titulos, 1);
    Image1 = new QLabel(faixa);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(80, 60);
    Image1->setScaledContents(true);
    lf->addWidget(Image1);
    SpeedButton3 = botaoNomeado(faixa, "SpeedButton3", QStringLiteral("?"));
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    lf->addWidget(SpeedButton3);
    raiz->addWidget(faixa);

    auto* dica = new QLabel(QStringLiteral("Selecione a qualidade da impressão da carta, um tipo  de mensagem para\r\n"
                                           " mala direta , depois selecione o  modelo da carta e clique no botão "
                                           "imprimir."),
                            this);
    raiz->addWidget(dica);

    auto* qualidade = new QGroupBox(QStringLiteral("Qualidade de Impressão"), this);
    auto* lq = new QVBoxLayout(qualidade);
    chkLaser = caixa(qualidade, "chkLaser", QStringLiteral("Alta qualidade (Laser Jato de tinta)"), false);
    lq->addWidget(chkLaser);
    raiz->addWidget(qualidade);

    auto* tipo = new QGroupBox(QStringLiteral("Tipo de mensagem"), this);
    auto* lt = new QHBoxLayout(tipo);
    rdTipo = new QButtonGroup(this);
    rdAniversario = new QRadioButton(QStringLiteral("Aniversariantes/convites..."), tipo);
    rdAniversario->setObjectName(QStringLiteral("rdAniversario"));
    rdCobranca = new QRadioButton(QStringLiteral("Cobrança"), tipo);
    rdCobranca->setObjectName(QStringLiteral("rdCobranca"));
    // The ids matter: the rest of the class takes checkedId() 1 as collection letters and anything
    // else as birthday or invitation letters.
    rdTipo->addButton(rdAniversario, 0);
    rdTipo->addButton(rdCobranca, 1);
    rdAniversario->setChecked(true);
    lt->addWidget(rdAniversario);
    lt->addWidget(rdCobranca);
    lt->addStretch();
    raiz->addWidget(tipo);

    auto* opcoes = new QGridLayout;
    opcoes->addWidget(new QLabel(QStringLiteral("Modelo :"), this), 0, 0);
    cboModelo = new QComboBox(this);
    cboModelo->setObjectName(QStringLiteral("cboModelo"));
    cboModelo->setMinimumWidth(300);
    // Entering the box reads the templates again, so those added or changed through btCriar appear
    // without reopening this window.
    new ui::EntradaNoCampo(cboModelo, [this] { cboModeloEnter(); });
    opcoes->addWidget(cboModelo, 0, 1, 1, 2);
    chkRemetente = caixa(this, "chkRemetente", QStringLiteral("Remetente"), true);
    chkDestinatario = caixa(this, "chkDestinatario", QStringLiteral("Destinatário"), true);
    chkExtrato = caixa(this, "chkExtrato", QStringLiteral("Imprimir Extrato"), false);
    chkProtocolo = caixa(this, "chkProtocolo", QStringLiteral("Protocolo"), true);
    chkFonteExtra = caixa(this, "chkFonteExtra", QStringLiteral("Usar fonte maior"), false);
    chkUsaEndCob = caixa(this, "chkUsaEndCob", QStringLiteral("Usar endereço de cobrança"), false);
    // These three wait for rdTipoClick or chkLaserClick. chkProtocolo is ticked although disabled,
    // so imprimir also tests the kind of letter before it uses the tick.
    chkExtrato->setEnabled(false);
    chkProtocolo->setEnabled(false);
    chkFonteExtra->setEnabled(false);
    opcoes->addWidget(chkRemetente, 1, 0);
    opcoes->addWidget(chkDestinatario, 1, 1);
    opcoes->addWidget(chkUsaEndCob, 1, 2);
    opcoes->addWidget(chkExtrato, 2, 0);
    opcoes->addWidget(chkProtocolo, 2, 1);
    opcoes->addWidget(chkFonteExtra, 2, 2);
    raiz->addLayout(opcoes);

    memotexto = new QPlainTextEdit(this);
    memotexto->setObjectName(QStringLiteral("memotexto"));
    memotexto->hide();
    memorodape = new QPlainTextEdit(this);
    memorodape->setObjectName(QStringLiteral("memorodape"));
    memorodape->hide();

    pnlAguarde = new QFrame(this);
    pnlAguarde->setObjectName(QStringLiteral("pnlAguarde"));
    pnlAguarde->setFrameShape(QFrame::Panel);
    auto* la = new QVBoxLayout(pnlAguarde);
    lblStatus = new QLabel(QStringLiteral("Aguarde... processando...."), pnlAguarde);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    Gauge1 = new QProgressBar(pnlAguarde);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    la->addWidget(lblStatus);
    la->addWidget(Gauge1);
    pnlAguarde->hide();
    raiz->addWidget(pnlAguarde);

    auto* botoes = new QHBoxLayout;
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("Imprimir cartas"));
    btCriar = botaoNomeado(this, "btCriar", QStringLiteral("&Criar Cartas..."));
    btFechar = botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    // Stays off until cboModeloSelect has read a template, because imprimir needs the number
    // stored there.
    btImprimir->setEnabled(false);
    for (QPushButton* b : {btImprimir, btCriar, btFechar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    // clicked comes from the user's action and not from setChecked, so code that changes the kind
    // of letter must call rdTipoClick itself, as definirTipo does.
    connect(rdAniversario, &QRadioButton::clicked, this, &T_frmMala::rdTipoClick);
    connect(rdCobranca, &QRadioButton::clicked, this, &T_frmMala::rdTipoClick);
    // activated fires when the user picks an item, even the current one again, and not when code
    // changes the index; refilling the list therefore does not count as a choice.
    connect(cboModelo, &QComboBox::activated, this, &T_frmMala::cboModeloSelect);
    connect(chkLaser, &QCheckBox::clicked, this, &T_frmMala::chkLaserClick);
    connect(chkExtrato, &QCheckBox::clicked, this, &T_frmMala::chkExtratoClick);
    connect(chkUsaEndCob, &QCheckBox::clicked, this, &T_frmMala::chkExtratoClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmMala::btImprimirClick);
    connect(btCriar, &QPushButton::clicked, this, &T_frmMala::btCriarClick);
    // Closing here also ends in accept, so the dialog result does not tell a print from a plain
    // close; filtroConsumido does.
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(SpeedButton3, &QPushButton::clicked, this, &T_frmMala::SpeedButton3Click);
}

QString T_frmMala::caminhoLogo()
{
    return paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\logos\\etiqueta.bmp"));
}

void T_frmMala::primeiraExibicao()
{
    // A missing or unreadable picture gives a null pixmap, and the label is then left without an
    // image.
    const QPixmap logo(caminhoLogo());
    if (!logo.isNull())
        Image1->setPixmap(logo);
    // The list is ready for the keys as soon as the window opens.
    cboModeloEnter();
    cboModelo->setFocus();
}

// Must run after the constructor and before the window is used. For "inadimplentes" the kind is
// set to collection and both buttons are locked, so the user can't leave it; any other type keeps
// both buttons free, and rdTipoClick refuses collection.
void T_frmMala::definirTipo(const QString& tipoFiltro)
{
    // Stored first because rdTipoClick reads it: with the old value, the call below would show the
    // refusal and go back to birthday letters.
    TipoMala = tipoFiltro;
    if (TipoMala == QLatin1String("inadimplentes")) {
        rdCobranca->setChecked(true);
        rdTipoClick();
        rdAniversario->setEnabled(false);
        rdCobranca->setEnabled(false);
    }
}

// Accepts collection letters only when the filter is the delinquents one. Otherwise it explains
// why, puts the choice back on birthday letters and keeps the statement and protocol options
// disabled.
void T_frmMala::rdTipoClick()
{
    if (rdTipo->checkedId() != 1)
        return;
    if (TipoMala != QLatin1String("inadimplentes")) {
        mensagem = QStringLiteral("Para enviar cartas de cobrança para clientes, você deve fazer \r um filtro por "
                                  "clientes inadimplentes !\r\rVerifique a filtragem dos clientes ou escolha outro "
                                  "tipo de mala direta!!!");
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('C'), {mbOk});
        rdAniversario->setChecked(true);
        chkExtrato->setEnabled(false);
        chkProtocolo->setEnabled(false);
        return;
    }
    chkExtrato->setEnabled(true);
    chkProtocolo->setEnabled(true);
}

void T_frmMala::chkLaserClick()
{
    // The larger font needs both conditions: laser with collection enables it, laser with birthday
    // letters does not. Disabling leaves the tick in place, which is why imprimir checks isEnabled
    // as well as isChecked.
    chkFonteExtra->setEnabled(chkLaser->isChecked() && rdTipo->checkedId() == 1);
}

void T_frmMala::chkExtratoClick()
{
    // A warning only: the tick stays and printing is still possible. The limit is exclusive, so
    // 100 customers pass silently and 101 bring the message.
    if (chkExtrato->isChecked() && quantidade > 100) {
        mensagem = QStringLiteral("Filtro muito grande, a impressão do extrato poderá sobrecarregar o servidor !");
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('I'), {mbOk});
    }
}

// Refills the template list while keeping the current choice by template number, not by position,
// since templates may have been added or removed. If the read fails, the error is shown and the
// old list stays.
void T_frmMala::cboModeloEnter()
{
    DataSet d;
    if (!ui::comErroMostrado([&] { d = modelosCarta(_dm9().ConnecDm9); }))
        return;
    const QSignalBlocker b(cboModelo);
    // With nothing selected, currentData() is an invalid value that converts to 0; the end of the
    // method relies on this.
    const qint64 atual = cboModelo->currentData().toLongLong();
    cboModelo->clear();
    for (int i = 0; i < d.recordCount(); ++i) {
        const qint64 inc = d.field(i, QStringLiteral("inc")).asInteger();
        // The template's number goes with the item: numbers of any length choose their own template.
        cboModelo->addItem(itemModeloCarta(inc, d.field(i, QStringLiteral("descricao")).asString()), inc);
        if (inc == atual)
            cboModelo->setCurrentIndex(i);
    }
    // Qt selects the first item added to an empty combo box. When nothing was chosen before, the
    // index goes back to -1 so that no template looks chosen while printing is still off.
    if (atual == 0)
        cboModelo->setCurrentIndex(-1);
}

// Makes a template the one to print. The number is stored and the print button enabled only after
// the template was read; a failed read or a deleted template leaves the previous choice untouched.
void T_frmMala::cboModeloSelect()
{
    const qint64 inc = cboModelo->currentData().toLongLong();
    if (inc <= 0)
        return;
    std::optional<ModeloCarta> m;
    if (!ui::comErroMostrado([&] { m = lerModeloCarta(_dm9().ConnecDm9, inc); }))
        return;
    if (!m)
        return;
    modeloEscolhido_ = inc;
    btImprimir->setEnabled(true);
    memotexto->setPlainText(m->texto);
    memorodape->setPlainText(m->rodape);
}

void T_frmMala::btCriarClick()
{
    // The editor is modal and lives on the stack, so this window outlives it and can lend its
    // pointer, which the editor uses to place its text viewer.
    T_frmMalaDireta f(this);
    f.janelaCartas = this;
    f.showModal();
}

void T_frmMala::SpeedButton3Click()
{
    // Shows the path as written, while caminhoLogo passes the same literal through paths::resolve;
    // change both together.
    T_frmMensagens::Mensagem(QStringLiteral("A imagem da logomarca precisa estar na pasta '%1'")
                                 .arg(QStringLiteral("c:\\vorudavara\\tolv.net\\logos\\etiqueta.bmp")),
                             QLatin1Char('I'), {mbOk});
}

void T_frmMala::btImprimirClick()
{
    // imprimir dereferences the filter without testing it, so this check has to come first.
    if (!filtro) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum filtro selecionado !"), QLatin1Char('I'), {mbOk});
        return;
    }
    imprimir(rdTipo->checkedId() == 1);
}

// Reads the branch and template, collects the options, builds the letters and opens the preview,
// in that order. Each failure or empty result returns before the filter is given up, so the user
// can correct something and print again.
void T_frmMala::imprimir(bool cobranca)
{
    CursorEspera cursor;
    Connection& c = _dm().ConnecDm;
    const Parametros par = parametrosAtuais();
    DataSet filial;
    std::optional<ModeloCarta> modelo;
    if (!ui::comErroMostrado([&] {
            filial = c.select(QStringLiteral("select * from filiais where codigofilial = :f"),
                              {{QStringLiteral("f"), glb_filial}});
            modelo = lerModeloCarta(_dm9().ConnecDm9, modeloEscolhido_);
        }))
        return;
    // The template may have been deleted since it was chosen. Printing is switched off until
    // cboModeloSelect reads another one.
    if (!modelo) {
        T_frmMensagens::Mensagem(QStringLiteral("O modelo escolhido foi excluído !"), QLatin1Char('C'), {mbOk});
        btImprimir->setEnabled(false);
        return;
    }
    const QString cidade = filial.isEmpty() ? QString() : filial.field(0, QStringLiteral("cidade")).asString();
    // The day is taken once, so the footer date and the letters built below agree even if midnight
    // passes meanwhile.
    const QDate hoje = relogio::hoje();
    dataRodape = dataRodapePadrao(cidade, hoje);

    OpcoesCarta o;
    o.tipo = cobranca ? TipoCarta::Cobranca : TipoCarta::Aniversario;
    o.extrato = cobranca && chkExtrato->isChecked();
    o.aniversario = TipoMala == QLatin1String("aniversariantes");
    o.cidade = cidade;

    LayoutCarta l;
    l.tipo = o.tipo;
    l.remetente = chkRemetente->isChecked();
    l.destinatario = chkDestinatario->isChecked();
    l.extrato = o.extrato;
    l.protocolo = cobranca && chkProtocolo->isChecked();
    l.fonteMaior = chkFonteExtra->isEnabled() && chkFonteExtra->isChecked();
    l.enderecoCobranca = chkUsaEndCob->isChecked();
    l.origem = origem;
    l.data = glb_data;
    l.impressao = relogio::agora();

    pnlAguarde->show();
    // The window can stay open after a print, so the gauge may still hold the previous run's final
    // value.
    Gauge1->setValue(0);
    Cartas cartas;
    const bool ok = ui::comErroMostrado([&] {
        // The interest update runs before montarCartas and within the same guarded block, so if it
        // fails no letters are built from outdated amounts.
        if (o.extrato) {
            lblStatus->setText(QStringLiteral("Atualizando juros... aguarde !!!"));
            relogio::esperar(0);
            gerencial::AtualizarJurosReceber(c, glb_filial, gerencial::CriterioJuros::Carencia,
                                             par.cf.valor(QStringLiteral("fatjurdia")),
                                             par.cf.inteiro(QStringLiteral("fatnrdias")));
            lblStatus->setText(QStringLiteral("Juros atualizados ... aguarde !!!"));
            relogio::esperar(500);
        }
        lblStatus->setText(QStringLiteral("Processando cartas... aguarde !!!"));
        relogio::esperar(0);
        // The gauge as the letters are built: ten steps for reading the recipients, one per letter.
        cartas = montarCartas(c, *filtro, *modelo, o, hoje, [this](int feitas, int total) {
            // With 40 letters the maximum is 50: the gauge shows 10 before the first letter, 20
            // after ten letters and 50 at the end.
            Gauge1->setMaximum(total + 10);
            Gauge1->setValue(10 + feitas);
            relogio::esperar(0);
        });
    });
    // Done before ok is tested, so that the waiting panel also disappears after an error.
    pnlAguarde->hide();
    adjustSize();
    if (!ok)
        return;
    if (cartas.cartas.empty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum cliente encontrado pelo filtro !"), QLatin1Char('I'), {mbOk});
        return;
    }
    report::PrintOptions po;
    po.usePrintManager = report::usaGerenciador(par.ecf.texto(QStringLiteral("usargerenciador")));
    if (chkLaser->isChecked()) {
        QByteArray logo;
        // The picture is read only when the sender is printed. If the file can't be opened, logo
        // stays empty and the letters are still produced.
        if (l.remetente) {
            QFile f(caminhoLogo());
            if (f.open(QIODevice::ReadOnly))
                logo = f.readAll();
        }
        const report::Document doc = cartasAltaQualidade(cartas, filial, l, logo);
        report::PreviewWindow::preview(doc, po, QStringLiteral("Mala Direta"), this);
    } else {
        const report::TextReport r = cartasTexto(cartas, filial, l);
        report::PreviewWindow::preview(r.document(), po, QStringLiteral("Prévia -  Mala Direta"), this);
    }
    // Runs after the preview call returns, and takes the customers from the letters actually built
    // rather than from the filter.
    if (cobranca)
        ui::comErroMostrado([&] { avancarContadores(c, codigosDasCartas(cartas)); });
    // Text-printer birthday letters leave the window open for a reprint; every other output uses the
    // filter up and closes the window.
    if (cobranca || chkLaser->isChecked()) {
        // Set before accept() so that the caller finds it when the modal call returns. Clearing
        // the filter also makes btImprimirClick refuse another print from this window.
        filtroConsumido = true;
        filtro.reset();
        accept();
    }
}
