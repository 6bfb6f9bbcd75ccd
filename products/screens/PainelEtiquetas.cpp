/*
 * Builds the label panel and turns its choices into a print run over the register's list. montar
 * creates the controls once; btEtiquetasClick opens the panel, reloads the logo and the top
 * message and locks the register, and BitBtn1Click unlocks it. ModeloEtiquetaClickCheck keeps the
 * check mark on the current row, and modeloSelecionado reads that mark back when btImpEtqClick
 * prints. imprimirModelo then takes one of three ways: the label designer, a text report or a
 * graphic document, the last two shown in a preview. logo_ carries the image's bytes from the
 * opening to the print.
 */
#include "products/screens/PainelEtiquetas.h"
#include "platform/ui/ErroAplicacao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "platform/db/DbError.h"
#include "platform/files/Paths.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Etiquetas.h"
#include "products/ProdutosDados.h"
#include "products/Servicos.h"
#include "products/screens/LayoutsEtiquetas.h"
#include "products/screens/T_FrmProdutos.h"
#include "platform/db/TextoDoErro.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace painel_etiquetas {
namespace {

// Used through arquivoLogo, which passes it to paths::resolve, so the file read at the opening and
// the path told to the operator are the same one.
const QString ArquivoLogo = QStringLiteral("c:\\vorudavara\\tolv.net\\logos\\etiqueta.bmp");

void erro(const QString& texto)
{
    T_frmMensagens::Mensagem(texto, u'E', {mbOk});
}

// Rewrites the field in capitals at each change. setText emits textChanged again, and the
// comparison ends that second round because the text is then already in capitals.
void maiusculas(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& t) {
        const QString m = t.toUpper();
        if (m != t) {
            // setText moves the cursor to the end, so its place is kept: in "ABcD" with the cursor
            // at 3, the text becomes "ABCD" and the cursor goes back to 3 instead of 4.
            const int pos = e->cursorPosition();
            e->setText(m);
            e->setCursorPosition(pos);
        }
    });
}

} // namespace
} // namespace painel_etiquetas

// The panel is a direct child of the register, not of its tabs or control panel, so it stays
// usable while those two are disabled. It starts hidden, and the event filter lets it follow the
// register's size.
PainelEtiquetas::PainelEtiquetas(T_FrmProdutos& registro) : QFrame(&registro), registro_(registro)
{
    setObjectName(QStringLiteral("pnlEtiquetas"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    montar();
    hide();
    registro.installEventFilter(this);
}

QString PainelEtiquetas::arquivoLogo()
{
    return paths::resolve(painel_etiquetas::ArquivoLogo);
}

// Creates the controls, sets their first values and connects the signals last. The handlers touch
// controls from all over the panel, so none may run before everything exists.
void PainelEtiquetas::montar()
{
    auto* raiz = new QHBoxLayout(this);
    ModeloEtiqueta = new QListWidget(this);
    ModeloEtiqueta->setObjectName(QStringLiteral("ModeloEtiqueta"));
    // An item's row is its model number from here on: modeloSelecionado returns it, modelos() is
    // indexed by it and tests such as atual == 18 compare it. The captions must therefore keep the
    // order of the models.
    for (const QString& legenda : etiquetas::legendas()) {
        auto* item = new QListWidgetItem(legenda, ModeloEtiqueta);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    ModeloEtiqueta->setMinimumWidth(340);
    raiz->addWidget(ModeloEtiqueta, 1);

    auto* lado = new QVBoxLayout;
    auto* grupoQtd = new QGroupBox(QStringLiteral("Quantidade de etiquetas"), this);
    auto* lq = new QVBoxLayout(grupoQtd);
    qtdEstoque = new QRadioButton(QStringLiteral("Em estoque"), grupoQtd);
    qtdPersonalizada = new QRadioButton(QStringLiteral("Personalisar..........................."), grupoQtd);
    qtdUmPorProduto = new QRadioButton(QStringLiteral("1 por produto"), grupoQtd);
    qtdUmPorProduto->setChecked(true);
    qtdEtq = new QButtonGroup(this);
    // The ids are data, not just positions: imprimirModelo casts the checked id to
    // etiquetas::TipoQtd and hands the same number to the designer. Renumbering a button changes
    // what is printed.
    qtdEtq->addButton(qtdEstoque, 0);
    qtdEtq->addButton(qtdPersonalizada, 1);
    qtdEtq->addButton(qtdUmPorProduto, 2);
    txtQtdEtq = new QSpinBox(grupoQtd);
    txtQtdEtq->setObjectName(QStringLiteral("txtQtdEtq"));
    // The range keeps a custom quantity from being zero. The field starts disabled because "1 por
    // produto" is the first choice; qtdEtqClick opens it for id 1.
    txtQtdEtq->setRange(1, 99);
    txtQtdEtq->setValue(1);
    txtQtdEtq->setEnabled(false);
    // Each choice as wide as its caption, so a click beside it is no click on it.
    for (QWidget* w : {static_cast<QWidget*>(qtdEstoque), static_cast<QWidget*>(qtdPersonalizada),
                       static_cast<QWidget*>(qtdUmPorProduto)}) {
        auto* linha = new QHBoxLayout;
        linha->addWidget(w);
        if (w == qtdPersonalizada)
            linha->addWidget(txtQtdEtq);
        linha->addStretch();
        lq->addLayout(linha);
    }
    lado->addWidget(grupoQtd);

    auto* campos = new QGridLayout;
    txtMenTop = new QLineEdit(QStringLiteral("MENSAGEM DO TOPO"), this);
    txtMenTop->setObjectName(QStringLiteral("txtMenTop"));
    txtMenRod = new QLineEdit(QStringLiteral("MENSAGEM DO RODAPÉ"), this);
    txtMenRod->setObjectName(QStringLiteral("txtMenRod"));
    for (QLineEdit* e : {txtMenTop, txtMenRod}) {
        // The limit also cuts text set by code, so a longer trade name put in the top message by
        // btEtiquetasClick keeps its first 30 characters.
        e->setMaxLength(30);
        painel_etiquetas::maiusculas(e);
    }
    campos->addWidget(new QLabel(QStringLiteral("Mensagem do topo da etiqueta:"), this), 0, 0);
    campos->addWidget(txtMenTop, 1, 0, 1, 2);
    campos->addWidget(new QLabel(QStringLiteral("Mensagem do rodapé :"), this), 2, 0);
    campos->addWidget(txtMenRod, 3, 0, 1, 2);
    ChkDataEmissao = new QCheckBox(QStringLiteral("Imprimir data da emissão da etiqueta"), this);
    ChkDataEmissao->setChecked(true);
    chkImpPreco = new QCheckBox(QStringLiteral("Imprimir preço"), this);
    chkImpPreco->setChecked(true);
    chkavista = new QCheckBox(QStringLiteral("Imprimir preço à vista"), this);
    chkavista->setChecked(true);
    chkavista->hide();
    campos->addWidget(ChkDataEmissao, 4, 0, 1, 2);
    campos->addWidget(chkImpPreco, 5, 0);
    campos->addWidget(chkavista, 5, 1);
    txtParcelas = new QSpinBox(this);
    txtParcelas->setObjectName(QStringLiteral("txtParcelas"));
    txtParcelas->setRange(1, 30);
    txtParcelas->setValue(1);
    campos->addWidget(new QLabel(QStringLiteral("Parcelas"), this), 6, 0);
    campos->addWidget(txtParcelas, 6, 1);
    lado->addLayout(campos);

    optCampoBarras = new QGroupBox(QStringLiteral("Campo para código de barras"), this);
    auto* lb = new QHBoxLayout(optCampoBarras);
    optCodigo = new QRadioButton(QStringLiteral("Código"), optCampoBarras);
    optCodigoBarras = new QRadioButton(QStringLiteral("Código barras"), optCampoBarras);
    optCodigo->setChecked(true);
    lb->addWidget(optCodigo);
    lb->addWidget(optCodigoBarras);
    optCampoBarras->hide();
    lado->addWidget(optCampoBarras);

    auto* linhaLogo = new QHBoxLayout;
    linhaLogo->addWidget(new QLabel(QStringLiteral("Logomarca "), this));
    Image8 = new QLabel(this);
    Image8->setFixedSize(90, 45);
    Image8->setFrameShape(QFrame::Box);
    Image8->setScaledContents(true);
    SpeedButton9 = new QPushButton(QStringLiteral("?"), this);
    SpeedButton9->setFixedWidth(28);
    linhaLogo->addWidget(Image8);
    linhaLogo->addWidget(SpeedButton9);
    linhaLogo->addStretch();
    lado->addLayout(linhaLogo);

    auto* botoes = new QHBoxLayout;
    btImpEtq = new QPushButton(QStringLiteral("&Imprimir"), this);
    btImpEtq->setObjectName(QStringLiteral("btImpEtq"));
    BitBtn1 = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    botoes->addStretch();
    botoes->addWidget(btImpEtq);
    botoes->addWidget(BitBtn1);
    lado->addLayout(botoes);
    lado->addStretch();
    raiz->addLayout(lado);

    connect(ModeloEtiqueta, &QListWidget::itemChanged, this, [this] { ModeloEtiquetaClickCheck(); });
    connect(ModeloEtiqueta, &QListWidget::currentRowChanged, this, [this] { ModeloEtiquetaClickCheck(); });
    // idClicked answers to clicks, not to setChecked, so checking a button from code would leave
    // the quantity field's state as it was.
    connect(qtdEtq, &QButtonGroup::idClicked, this, [this] { qtdEtqClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, &PainelEtiquetas::BitBtn1Click);
    connect(btImpEtq, &QPushButton::clicked, this, &PainelEtiquetas::btImpEtqClick);
    connect(SpeedButton9, &QPushButton::clicked, this, &PainelEtiquetas::SpeedButton9Click);
}

// Centres the panel again when the register is resized under it. The base class's answer is
// returned, so the register still handles its own resize event.
bool PainelEtiquetas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &registro_ && event->type() == QEvent::Resize && isVisible())
        centralizar();
    return QFrame::eventFilter(watched, event);
}

void PainelEtiquetas::centralizar()
{
    // The size is the layout's hint, at least 720 x 420, but no larger than the register. With a
    // hint of 650 x 400 in a register of 1000 x 600 the panel gets 720 x 420 at (140, 90); in a
    // register 640 wide it gets 640 at x = 0.
    const QSize s = sizeHint().expandedTo(QSize(720, 420)).boundedTo(registro_.size());
    setGeometry((registro_.width() - s.width()) / 2, (registro_.height() - s.height()) / 2, s.width(), s.height());
    raise();
}

// Opens the panel with fresh data: logo, model and messages are set again at each opening, while
// the quantity choice, the instalments and the emission date and price boxes keep what the
// operator last left there.
void PainelEtiquetas::btEtiquetasClick()
{
    // Cleared first, so a logo file removed since the last opening leaves no old image behind.
    // Printing uses these bytes, not the file, so a file replaced while the panel is open counts
    // from the next opening.
    logo_.clear();
    Image8->clear();
    QFile f(arquivoLogo());
    if (f.exists() && f.open(QIODevice::ReadOnly)) {
        logo_ = f.readAll();
        QPixmap px;
        if (px.loadFromData(logo_))
            Image8->setPixmap(px);
    }
    if (!parametrosAtuais().cf.valor(QStringLiteral("taxafinanciamento")).isZero())
        chkavista->show();
    // Both stay disabled until BitBtn1Click; printing does not enable them, since the panel
    // remains open after a run.
    registro_.PageControl1->setEnabled(false);
    registro_.pnlControles->setEnabled(false);
    show();
    centralizar();
    ModeloEtiqueta->setCurrentRow(etiquetas::ModeloInicial);
    // setCurrentRow emits no signal when the row is already current, as when the panel is reopened
    // on the same model, so the check mark and the options are brought up to date by this direct
    // call.
    ModeloEtiquetaClickCheck();
    QString fantasia;
    // A failed read is reported but does not stop the opening: fantasia stays empty and the
    // operator can type the top message.
    try {
        fantasia = etiquetas::fantasiaDaFilial(produtos::conexao(), glb_filial);
    } catch (const DbError& e) {
        painel_etiquetas::erro(QStringLiteral("Não foi possível ler o nome fantasia da filial: ") +
                               db::textoAoOperador(e));
    }
    txtMenTop->setText(fantasia);
    txtMenRod->clear();
    ModeloEtiqueta->setFocus();
}

// Goes by the check mark, not by the current row. The two differ when the current row is the
// designer's and no designer is installed: that item gets no mark, and the result is -1.
int PainelEtiquetas::modeloSelecionado() const
{
    for (int i = 0; i < ModeloEtiqueta->count(); ++i)
        if (ModeloEtiqueta->item(i)->checkState() == Qt::Checked)
            return i;
    return -1;
}

// Makes the list behave as a single choice: the current row gets the mark and the others lose it.
// Moving from row 4 to row 6 unchecks 4 and checks 6, and unchecking the current row by hand puts
// its mark back.
void PainelEtiquetas::ModeloEtiquetaClickCheck()
{
    // setFlags and setCheckState below emit itemChanged, which is connected to this same method.
    // Without the flag each changed item would start the loop again from inside itself.
    if (ajustando_)
        return;
    ajustando_ = true;
    const int atual = ModeloEtiqueta->currentRow();
    // The designer's labels are offered once the designer is installed.
    const bool gerador = bool(produtos::servicos().imprimirEtiquetasGerador);
    for (int i = 0; i < ModeloEtiqueta->count(); ++i) {
        QListWidgetItem* item = ModeloEtiqueta->item(i);
        // Every item is enabled again before the designer's is tested, so that item comes back by
        // itself once the service is installed.
        Qt::ItemFlags f = item->flags() | Qt::ItemIsEnabled;
        if (i == etiquetas::ModeloGerador && !gerador)
            f &= ~Qt::ItemIsEnabled;
        item->setFlags(f);
        item->setCheckState(i == atual && (f & Qt::ItemIsEnabled) ? Qt::Checked : Qt::Unchecked);
    }
    ajustando_ = false;
    const bool financiamento = !parametrosAtuais().cf.valor(QStringLiteral("taxafinanciamento")).isZero();
    // Rows 4 and 6 offer the cash price whatever the parameters say; the other rows do so when the
    // financing rate is not zero. The bar code field choice belongs to row 18, and row 3 takes no
    // messages.
    chkavista->setVisible(atual == 6 || atual == 4 || financiamento);
    optCampoBarras->setVisible(atual == 18);
    txtMenTop->setEnabled(atual != 3);
    txtMenRod->setEnabled(atual != 3);
}

// Only the custom choice (id 1) opens the number field. With the other choices the field is closed
// but keeps its number, which returns when the custom choice is clicked again.
void PainelEtiquetas::qtdEtqClick()
{
    if (qtdEtq->checkedId() == 1) {
        txtQtdEtq->setEnabled(true);
        txtQtdEtq->setFocus();
        txtQtdEtq->selectAll();
    } else {
        txtQtdEtq->setEnabled(false);
    }
}

// Undoes the lock of btEtiquetasClick. Both parts are enabled before the focus is set, because Qt
// gives no focus to a disabled widget.
void PainelEtiquetas::BitBtn1Click()
{
    hide();
    registro_.PageControl1->setEnabled(true);
    registro_.pnlControles->setEnabled(true);
    registro_.PageControl1->setCurrentIndex(0);
    registro_.txtBuscaRapida->setFocus();
}

void PainelEtiquetas::SpeedButton9Click()
{
    T_frmMensagens::Mensagem(QStringLiteral("A imagem da logomarca precisa estar na pasta '") + arquivoLogo() +
                                 QLatin1Char('\''),
                             u'I', {mbOk});
}

// The database reads of the run throw DbError; it is caught here, so a failure shows one message
// and leaves the panel open with its choices for another try.
void PainelEtiquetas::btImpEtqClick()
{
    const int modelo = modeloSelecionado();
    try {
        imprimirModelo(modelo);
    } catch (const DbError& e) {
        painel_etiquetas::erro(ui::textoErroAplicacao(e));
    }
}

void PainelEtiquetas::imprimirModelo(int modelo)
{
    // One copy of the parameters serves the whole run, from the printer test to the print options.
    const Parametros par = parametrosAtuais();
    const QString impressora = par.ecf.texto(QStringLiteral("modeloetiquetadora"));
    const QString layoutGerador = par.cf.texto(QStringLiteral("numeroetiquetagerador")).trimmed();
    // An empty text means that the printer and the layout suit the model. The test comes before
    // any database read, so a refused model costs no query.
    const QString recusa = etiquetas::recusaImpressora(modelo, impressora, layoutGerador);
    if (!recusa.isEmpty()) {
        painel_etiquetas::erro(recusa);
        return;
    }

    if (modelo == etiquetas::ModeloGerador) {
        // The designer needs a layout that exists; "0" names none.
        if (!etiquetas::existeLayoutGerador(produtos::conexao(), layoutGerador)) {
            painel_etiquetas::erro(
                QStringLiteral("O modelo de etiqueta do gerador (") + layoutGerador +
                QStringLiteral(") não foi encontrado. Escolha um modelo nos parâmetros do sistema."));
            return;
        }
        produtos::EtiquetaGerador g;
        g.qtd = txtQtdEtq->value();
        g.imppreco = true;
        g.tipoqtd = qtdEtq->checkedId();
        g.idRelatorio = layoutGerador;
        // The designer does its own printing, so this way ends here and passes neither the list
        // nor the preview below.
        produtos::servicos().imprimirEtiquetasGerador(this, g);
        return;
    }

    etiquetas::Opcoes o;
    o.modelo = modelo;
    o.tipoQtd = etiquetas::TipoQtd(qtdEtq->checkedId());
    // Filled in whatever the choice, so it may hold 30 while tipoQtd says one per product; tipoQtd
    // tells which of them counts.
    o.qtdPersonalizada = txtQtdEtq->value();
    o.menTopo = txtMenTop->text();
    o.menRodape = txtMenRod->text();
    o.dataEmissao = ChkDataEmissao->isChecked();
    o.imprimirPreco = chkImpPreco->isChecked();
    o.aVista = chkavista->isChecked();
    o.parcelas = txtParcelas->value();
    o.barrasDoCodigoBarras = optCodigoBarras->isChecked();
    o.financiamento = !par.cf.valor(QStringLiteral("taxafinanciamento")).isZero();
    o.mostrarAtacado = par.cf.letra(QStringLiteral("mostrarprecoatacado")) == QLatin1String("S");
    o.separadorDecimal = separadorDecimal();
    o.emissao = relogio::agora();
    // Read again instead of taken from txtMenTop, whose text may have been edited, put in capitals
    // or cut to 30 characters.
    o.fantasia = etiquetas::fantasiaDaFilial(produtos::conexao(), glb_filial);
    o.logo = logo_;

    const std::vector<etiquetas::Produto> lista = etiquetas::produtosDaLista(produtos::dados().ClientDataSetPrd1Pesq);
    report::PrintOptions opcoes;
    // The model's family decides the output: text models become a TextReport, which alone takes
    // the print manager's parameter, and the others become a graphic document.
    if (etiquetas::modelos()[size_t(modelo)].familia == etiquetas::Familia::Texto) {
        // An empty run prints nothing.
        if (etiquetas::etiquetasDaLista(lista, o).empty())
            return;
        const report::TextReport r = etiquetas::etiquetasTexto(lista, o);
        opcoes.usePrintManager = report::usaGerenciador(par.ecf.texto(QStringLiteral("usargerenciador")));
        report::PreviewWindow::preview(r.document(), opcoes, QStringLiteral("Etiquetas de produtos"), this);
        return;
    }
    etiquetas::GradesPorProduto grades;
    // Only models 19 and 20 need the grids, so the other graphic models skip the query and pass an
    // empty set.
    if (modelo == 19 || modelo == 20)
        grades = etiquetas::lerGrades(produtos::conexao(), lista, glb_filial);
    const report::Document doc = etiquetas::etiquetasGraficas(lista, o, grades);
    // With no page to show, the run ends without opening an empty preview.
    if (doc.pages.empty())
        return;
    if (modelo == 5)
        opcoes.jobTitle = QStringLiteral("Etiquetas - modelo 5");
    report::PreviewWindow::preview(doc, opcoes, QStringLiteral("Prévia de Impressão"), this);
}
