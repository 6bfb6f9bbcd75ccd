/*
 * Collects the filter for a sales listing (period, branch, finance company, classes and a few
 * options), computes the result and shows it as a text report in a preview window. The lists come
 * from the database through one shared connection, and the class list depends on the branch. A
 * ticked class is locked, and its tick on screen is the only record of the choice, read back when
 * the branch changes and again when printing. Printing stays disabled until a class is ticked or
 * the renegotiation box is checked. After the preview the form is reset for another run.
 */
#include "payables/screens/T_frmBordero.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "payables/Financeira.h"
#include "payables/screens/ImpressaoBordero.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace payables;

namespace {

Connection& conexaoBordero()
{
    return _dm3().ConnecDm3;
}

// The code of a class item "A-A VISTA": its first four characters, up to its "-".
QString codigoDaClasse(const QString& item)
{
    // "A-A VISTA" is cut to "A-A ", and the part before its first "-" gives "A"; "123-X" gives
    // "123". The cut comes first, so at most four characters are ever returned.
    return item.left(4).section(QLatin1Char('-'), 0, 0).trimmed();
}

// Selects the item that begins with the text's first five characters (a branch) or that is the text
// (a finance company); a text the list does not hold is added, as the closing may hand "Todas".
void escolherItem(QComboBox* c, const QString& texto, bool porCodigo)
{
    // The loop stops at the first match. An empty finance company that matches nothing leaves i at
    // -1, which clears the selection instead of adding a blank item.
    int i = -1;
    for (int k = 0; k < c->count() && i < 0; ++k)
        if (porCodigo ? c->itemText(k).startsWith(texto.left(5)) : c->itemText(k) == texto)
            i = k;
    if (i < 0 && !texto.isEmpty()) {
        c->addItem(texto);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

} // namespace

T_frmBordero::T_frmBordero(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(rotuloTitulo(QStringLiteral("Relação de Vendas - Bordero"), this));
    auto* g = new QGridLayout;
    Data1 = new QDateEdit(this);
    Data2 = new QDateEdit(this);
    for (QDateEdit* d : {Data1, Data2})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Data1->setObjectName(QStringLiteral("Data1"));
    Data2->setObjectName(QStringLiteral("Data2"));
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFinanceira = new QComboBox(this);
    cboFinanceira->setObjectName(QStringLiteral("cboFinanceira"));
    g->addWidget(new QLabel(QStringLiteral("Data inicial:"), this), 0, 0);
    g->addWidget(Data1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data final:"), this), 1, 0);
    g->addWidget(Data2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Filial:"), this), 2, 0);
    g->addWidget(cboFilial, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Financeira :"), this), 3, 0);
    g->addWidget(cboFinanceira, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Classificação :"), this), 0, 2);
    ListaClasse = new QListWidget(this);
    ListaClasse->setObjectName(QStringLiteral("ListaClasse"));
    ListaClasse->setSortingEnabled(true);
    g->addWidget(ListaClasse, 1, 2, 4, 1);
    btMarcaTodasClass = botaoNomeado(this, "btMarcaTodasClass", QStringLiteral("&Marcar Todas"));
    g->addWidget(btMarcaTodasClass, 5, 2);
    ChkReneg = new QCheckBox(QStringLiteral("Apenas renegociação"), this);
    ChkReneg->setObjectName(QStringLiteral("ChkReneg"));
    g->addWidget(ChkReneg, 4, 0, 1, 2);
    cbobordero = new QComboBox(this);
    cbobordero->setObjectName(QStringLiteral("cbobordero"));
    cbobordero->addItems({QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Todos")});
    cbobordero->setCurrentIndex(2);
    auto* lblRealizados = new QLabel(QStringLiteral("Doc. Realizados:"), this);
    lblRealizados->setBuddy(cbobordero);
    g->addWidget(lblRealizados, 5, 0);
    g->addWidget(cbobordero, 5, 1);
    chkimpostos = new QCheckBox(QStringLiteral("Imprimir impostos"), this);
    chkimpostos->setObjectName(QStringLiteral("chkimpostos"));
    chkimpostos->setChecked(true);
    chkDesconto = new QCheckBox(QStringLiteral("Abater Descontos"), this);
    chkDesconto->setObjectName(QStringLiteral("chkDesconto"));
    g->addWidget(chkimpostos, 6, 0, 1, 2);
    g->addWidget(chkDesconto, 7, 0, 1, 2);
    v->addLayout(g);
    auto* b = new QHBoxLayout;
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("&Imprimir"));
    btRefazer = botaoNomeado(this, "btRefazer", QStringLiteral("&Refazer..."));
    BitBtn1 = botaoNomeado(this, "BitBtn1", QStringLiteral("&Sair"));
    b->addStretch();
    for (QPushButton* p : {btImprimir, btRefazer, BitBtn1})
        b->addWidget(p);
    v->addLayout(b);
    // Enabled later by a ticked class or by ChkReneg; btRefazerClick disables it again.
    btImprimir->setEnabled(false);
    resize(640, 420);

    // activated is emitted only when the user picks an item. Code that sets the index, such as
    // escolherItem, does not reload the classes, which is why FormShow calls carregarClasses
    // itself.
    connect(cboFilial, &QComboBox::activated, this, &T_frmBordero::cboFilialChange);
    // itemChanged is emitted for changes made by code too, flags included, so the methods that
    // alter items block the list's signals while they do it.
    connect(ListaClasse, &QListWidget::itemChanged, this, &T_frmBordero::ListaClasseClick);
    connect(btMarcaTodasClass, &QPushButton::clicked, this, &T_frmBordero::btMarcaTodasClassClick);
    connect(ChkReneg, &QCheckBox::clicked, this, &T_frmBordero::ChkRenegClick);
    connect(btRefazer, &QPushButton::clicked, this, &T_frmBordero::btRefazerClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmBordero::btImprimirClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    setFocusColouring(true);
}

void T_frmBordero::primeiraExibicao()
{
    FormShow();
}

void T_frmBordero::aviso(const QString& texto, QChar tipo)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

QString T_frmBordero::filial() const
{
    // The first five characters of the item are the branch code. "Todas" has exactly five letters
    // and passes through whole; with nothing selected the result is empty.
    return cboFilial->currentText().left(5);
}

void T_frmBordero::FormShow()
{
    if (!acesso::temDireito(QStringLiteral("relacessorelmatriz")))
        cbobordero->setVisible(false);
    Data1->setDate(relogio::hoje());
    Data2->setDate(relogio::hoje());
    carregarFiliais();
    carregarFinanceiras();
    carregarClasses(glb_filial);
    Data1->setFocus();
}

void T_frmBordero::carregarFiliais()
{
    ui::comErroMostrado([&] {
        // Only an operator whose filialacesso is "Todas" gets the full list; any other value
        // leaves just the items that begin with glb_filial.
        const QString acesso = conexaoBordero()
                                   .scalar(QStringLiteral("select filialacesso from senhas where operador = :o"),
                                           {{QStringLiteral("o"), glb_operador}})
                                   .toString();
        cboFilial->clear();
        for (const QString& f : itensFiliais(conexaoBordero()))
            if (acesso == QLatin1String("Todas") || f.startsWith(glb_filial))
                cboFilial->addItem(f);
    });
    escolherItem(cboFilial, glb_filial, true);
}

void T_frmBordero::carregarFinanceiras()
{
    ui::comErroMostrado([&] {
        cboFinanceira->clear();
        cboFinanceira->addItems(itensFinanceiras(conexaoBordero()));
    });
    // Nothing is preselected, so the user has to choose a company before btImprimirClick goes on.
    cboFinanceira->setCurrentIndex(-1);
}

// Rebuilds the class list for a branch and carries the ticks over. Codes are read before the list
// is cleared and compared without the description, so a class named differently in the new branch
// stays ticked; a code the new branch lacks is dropped.
void T_frmBordero::carregarClasses(const QString& codigoFilial)
{
    const QStringList marcadas = classesMarcadas();
    ui::comErroMostrado([&] {
        const bool todas = codigoFilial == QLatin1String("Todas");
        // For "Todas" the grouping gives one row per code even where branches describe it
        // differently; max picks one of the descriptions.
        const DataSet ds =
            todas ? conexaoBordero().select(QStringLiteral("select codigo, max(descricao) as descricao from classe"
                                                           " group by codigo"))
                  : conexaoBordero().select(
                        QStringLiteral("select codigo, descricao from classe where codigofilial = :f"),
                        {{QStringLiteral("f"), codigoFilial.left(5)}});
        // Without the blocker, setting flags and ticks below would run ListaClasseClick and could
        // enable printing while the list is only being loaded.
        const QSignalBlocker bloqueio(ListaClasse);
        ListaClasse->clear();
        for (int i = 0; i < ds.recordCount(); ++i) {
            // Passing the list as parent inserts the item and makes the list its owner, so clear()
            // deletes it.
            auto* item = new QListWidgetItem(ds.field(i, QStringLiteral("codigo")).asString() + QLatin1Char('-') +
                                                 ds.field(i, QStringLiteral("descricao")).asString(),
                                             ListaClasse);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setCheckState(marcadas.contains(codigoDaClasse(item->text())) ? Qt::Checked : Qt::Unchecked);
            if (item->checkState() == Qt::Checked)
                travar(item);
        }
    });
}

void T_frmBordero::cboFilialChange()
{
    carregarClasses(filial());
}

void T_frmBordero::travar(QListWidgetItem* item)
{
    // A ticked class stays ticked until "&Refazer...".
    const QSignalBlocker bloqueio(ListaClasse);
    // Disabling the item stops further clicks but leaves its check state alone, so classesMarcadas
    // still counts it.
    item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
}

void T_frmBordero::ListaClasseClick(QListWidgetItem* item)
{
    // Any item change arrives here, so those that leave the item unticked are ignored.
    if (item->checkState() != Qt::Checked)
        return;
    travar(item);
    btImprimir->setEnabled(true);
}

void T_frmBordero::marcarClasse(const QString& codigo)
{
    for (int i = 0; i < ListaClasse->count(); ++i) {
        QListWidgetItem* item = ListaClasse->item(i);
        if (codigoDaClasse(item->text()) == codigo) {
            // With signals blocked ListaClasseClick does not run, so the locking and the enabling
            // of btImprimir are done here directly.
            const QSignalBlocker bloqueio(ListaClasse);
            item->setCheckState(Qt::Checked);
            travar(item);
        }
    }
    btImprimir->setEnabled(true);
}

void T_frmBordero::limparClasses()
{
    const QSignalBlocker bloqueio(ListaClasse);
    for (int i = 0; i < ListaClasse->count(); ++i) {
        QListWidgetItem* item = ListaClasse->item(i);
        // Undoes travar, so the user can tick the class again.
        item->setFlags(item->flags() | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
}

QStringList T_frmBordero::classesMarcadas() const
{
    QStringList r;
    for (int i = 0; i < ListaClasse->count(); ++i)
        if (ListaClasse->item(i)->checkState() == Qt::Checked)
            r << codigoDaClasse(ListaClasse->item(i)->text());
    return r;
}

void T_frmBordero::btMarcaTodasClassClick()
{
    for (int i = 0; i < ListaClasse->count(); ++i) {
        QListWidgetItem* item = ListaClasse->item(i);
        const QSignalBlocker bloqueio(ListaClasse);
        item->setCheckState(Qt::Checked);
        travar(item);
    }
    btImprimir->setEnabled(true);
    btMarcaTodasClass->setEnabled(false);
}

void T_frmBordero::ChkRenegClick()
{
    // Renegotiations can be printed without choosing a class, hence the list is closed and
    // printing opened. Ticks already made are kept and still go into the filter.
    ListaClasse->setEnabled(!ChkReneg->isChecked());
    if (ChkReneg->isChecked())
        btImprimir->setEnabled(true);
}

void T_frmBordero::btRefazerClick()
{
    limparClasses();
    // The dates return to the working date glb_data, whereas FormShow starts from relogio::hoje().
    Data1->setDate(glb_data);
    Data2->setDate(glb_data);
    cboFilial->setCurrentIndex(-1);
    cboFinanceira->setCurrentIndex(-1);
    btImprimir->setEnabled(false);
    btMarcaTodasClass->setEnabled(true);
}

// Fills the filter from code instead of from the user. The lists are loaded here only if still
// empty, because escolherItem needs them to find the existing item before it adds one.
void T_frmBordero::preparar(const QDate& inicio, const QDate& fim, const QString& filialTexto,
                            const QString& financeira, const QString& realizados)
{
    Data1->setDate(inicio);
    Data2->setDate(fim);
    if (cboFilial->count() == 0)
        carregarFiliais();
    if (cboFinanceira->count() == 0)
        carregarFinanceiras();
    escolherItem(cboFilial, filialTexto, true);
    escolherItem(cboFinanceira, financeira, false);
    const int i = cbobordero->findText(realizados);
    cbobordero->setCurrentIndex(i < 0 ? 2 : i);
}

void T_frmBordero::btImprimirClick()
{
    if (cboFilial->currentText().isEmpty()) {
        aviso(QStringLiteral("Selecione uma filial !"), QLatin1Char('E'));
        return;
    }
    if (cboFinanceira->currentText().isEmpty()) {
        aviso(QStringLiteral("Selecione uma financeira !"), QLatin1Char('E'));
        return;
    }
    FiltroBordero f;
    f.filial = cboFilial->currentText() == QLatin1String("Todas") ? QStringLiteral("Todas") : filial();
    f.inicio = Data1->date();
    f.fim = Data2->date();
    // Only the codes go into the filter; the full item texts are gathered later for the heading.
    f.classes = classesMarcadas();
    f.renegociacao = ChkReneg->isChecked();
    f.realizados = docRealizados(cbobordero->currentText());
    f.abaterDescontos = chkDesconto->isChecked();
    const Parametros p = parametrosAtuais();
    TaxasBordero taxas;
    taxas.iof = p.cf.valor(QStringLiteral("iof"));
    taxas.iof2 = p.cf.valor(QStringLiteral("iof2"));
    taxas.cofins = p.cf.valor(QStringLiteral("cofins"));
    taxas.pis = p.cf.valor(QStringLiteral("pis"));
    taxas.irrf = p.cf.valor(QStringLiteral("irrf"));
    bool impostos = false;
    const bool ok = ui::comErroMostrado([&] {
        // Taxes are printed only if the box is checked and the operator holds the same right that
        // shows cbobordero.
        impostos = chkimpostos->isChecked() && acesso::temDireito(QStringLiteral("relacessorelmatriz"));
        bordero_ = calcularBordero(conexaoBordero(), f, idDaFinanceira(cboFinanceira->currentText()), taxas);
    });
    // On failure the form keeps its dates, ticks and enabled button, so the user can try again
    // without refilling it.
    if (!ok)
        return;
    payables_telas::CabecalhoBordero cab;
    cab.dataTrabalho = glb_data;
    cab.agora = relogio::agora();
    cab.inicio = f.inicio;
    cab.fim = f.fim;
    cab.filial = f.filial;
    cab.renegociacao = f.renegociacao;
    cab.impostos = impostos;
    // The ticks must be read before btRefazerClick, which clears them.
    for (int i = 0; i < ListaClasse->count(); ++i)
        if (ListaClasse->item(i)->checkState() == Qt::Checked)
            cab.itensClasses << ListaClasse->item(i)->text();
    btImprimir->setEnabled(false);
    report::TextReport rel(80, 66);
    payables_telas::imprimirBordero(rel, bordero_, cab);
    report::PrintOptions o;
    o.usePrintManager = report::usaGerenciador(p.ecf.texto(QStringLiteral("usargerenciador")));
    report::PreviewWindow::preview(rel.document(), o, QStringLiteral("Preview - Bordero"), this);
    // Runs last because it wipes the choices the report was built from; printing again needs a new
    // selection.
    btRefazerClick();
}
