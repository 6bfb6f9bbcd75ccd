/*
 * Loads an archived document's header and items into labels and a non-editable grid, then builds
 * the printed listing from those widgets rather than from the database. The caller sets Doc, and
 * may hand over cabecalho, before FormShow runs. The print button reads only the company name from
 * the database and passes it with the operator and the current time to listagem, whose result goes
 * to the preview. The grid cells and label texts are therefore shared state: changing their format
 * or order changes the paper too.
 */
#include "sales_documents/screens/T_FrmDocItensAntigos.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/LimpezaTexto.h"
#include "core/Relogio.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "sales_documents/Documentos.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

T_FrmDocItensAntigos::T_FrmDocItensAntigos(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_FrmDocItensAntigos"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Relação de itens"), this));
    GridItens = new QTableWidget(this);
    GridItens->setObjectName(QStringLiteral("GridItens"));
    GridItens->setColumnCount(5);
    GridItens->setHorizontalHeaderLabels({QStringLiteral("Cod."), QStringLiteral("Descrição"), QStringLiteral("Qtd."),
                                          QStringLiteral("Preço"), QStringLiteral("Total")});
    // One width per grid column, in the order of the header labels; a sixth column needs an entry
    // here and a higher loop limit.
    const int larguras[] = {63, 350, 51, 69, 74};
    for (int i = 0; i < 5; ++i)
        GridItens->setColumnWidth(i, larguras[i]);
    GridItens->verticalHeader()->hide();
    GridItens->verticalHeader()->setDefaultSectionSize(18);
    GridItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(GridItens, 1);
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    Label4 = new QLabel(this);
    Label5 = new QLabel(this);
    Label6 = new QLabel(this);
    Label7 = new QLabel(this);
    Label8 = new QLabel(this);
    Label9 = new QLabel(this);
    // Label9, the document number, comes first on screen, while listagem prints it last. The
    // fixed-pitch font keeps the colons aligned, because the captions in FormShow are padded with
    // spaces.
    for (QLabel* l : {Label9, Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8}) {
        l->setFont(QFont(QStringLiteral("Courier New")));
        v->addWidget(l);
    }
    Label10 = new QLabel(QStringLiteral("Atenção: Esta visualização é para documentos antigos, \r\nnão será possivel "
                                        "marcar, ou colocar esses ítens para entrega."),
                         this);
    Label10->setStyleSheet(QStringLiteral("color: red"));
    v->addWidget(Label10);
    btImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Sair"), this);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(btImprimir);
    h->addWidget(BitBtn1);
    v->addLayout(h);
    resize(700, 560);
    connect(btImprimir, &QPushButton::clicked, this, &T_FrmDocItensAntigos::btImprimirClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void T_FrmDocItensAntigos::primeiraExibicao()
{
    FormShow();
}

// Reads the data first, then rewrites every cell and label. Doc must already be set, since the
// header check and both queries depend on it.
void T_FrmDocItensAntigos::FormShow()
{
    // Doc is a double, so it is cut to an int to compare with the header's integer key and to
    // print without decimals: 123.0 becomes 123.
    const int doc = int(Doc);
    DataSet itens;
    ui::comErroMostrado([&] {
        // The emptiness test must stay first, so that row 0 is not read from an empty set. A
        // supplied header for document 123 is kept when Doc is 123 and read again when Doc is 124.
        if (cabecalho.isEmpty() || cabecalho.field(0, QStringLiteral("documento")).asInteger() != doc)
            cabecalho = documentos::documento(_dm3().ConnecDm3, doc);
        itens = documentos::itensAntigos(_dm3().ConnecDm3, doc);
    });
    // The rows must exist before setItem is called. Running this again with fewer items drops the
    // surplus rows, and an empty result clears the grid.
    GridItens->setRowCount(itens.recordCount());
    for (int i = 0; i < itens.recordCount(); ++i) {
        const auto cel = [&](int c, const QString& t, bool direita) {
            auto* it = new QTableWidgetItem(t);
            if (direita)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The grid takes ownership of the new item and deletes the one it replaces in that
            // cell.
            GridItens->setItem(i, c, it);
        };
        cel(0, itens.field(i, QStringLiteral("codigo")).asString(), false);
        cel(1, itens.field(i, QStringLiteral("produto")).asString(), false);
        cel(2, itens.field(i, QStringLiteral("quantidade")).asString(), true);
        // listagem turns this text back into a Currency, so the format used here must stay
        // readable by Currency::fromString.
        cel(3, itens.field(i, QStringLiteral("preco")).asCurrency().format(u"###.00"), true);
        cel(4, itens.field(i, QStringLiteral("total")).asCurrency().format(u"###.00"), true);
    }
    // With no header row, text fields come out blank and the amounts from valor below show 0.00,
    // so the labels can still be filled.
    const auto campo = [&](const char* nome) {
        return cabecalho.isEmpty() ? QString() : cabecalho.field(0, QString::fromLatin1(nome)).asString();
    };
    const auto valor = [&](const char* nome) {
        return cabecalho.isEmpty() ? QStringLiteral("0.00")
                                   : cabecalho.field(0, QString::fromLatin1(nome)).asCurrency().format(u"##0.00");
    };
    // Counts lines, not units: a single line with quantity 5 adds 1.
    Label1->setText(QStringLiteral("Quantidade de Itens: ") + Currency::fromUnits(itens.recordCount()).format(u"####"));
    Label2->setText(QStringLiteral("Total Bruto        : ") + valor("totalbruto"));
    Label3->setText(QStringLiteral("Desconto           : ") + valor("desconto"));
    Label4->setText(QStringLiteral("Total do Documento : ") + valor("total"));
    Label5->setText(QStringLiteral("Vendedor : ") + campo("vendedor"));
    Label6->setText(QStringLiteral("Classe   : ") + campo("classe"));
    Label7->setText(QStringLiteral("Data     : ") +
                    (cabecalho.isEmpty()
                         ? QString()
                         : cabecalho.field(0, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy"))));
    Label8->setText(QStringLiteral("Cliente  : ") + campo("codigocliente") + QLatin1Char(' ') + campo("nome"));
    Label9->setText(QStringLiteral("Relação de produtos do cupom: ") + QString::number(doc));
    GridItens->setFocus();
}

// Needs FormShow to have filled the grid and labels. The time comes in as an argument, so one
// listing carries the same date and hour on its pages.
report::TextReport T_FrmDocItensAntigos::listagem(const QString& empresa, const QString& operador,
                                                  const QDateTime& agora) const
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Ítens do cupom"));
    const auto limpo = [](const QString& t) { return RemoveAcentos(t); };
    // The arguments are captured by value, but the labels are read through this, so the form must
    // still exist whenever the callback runs.
    r.setHeader([=, this](report::TextReport& t) {
        t.print(1, 1, limpo(empresa), report::Bold | report::Expanded);
        t.print(2, 1, QStringLiteral("Relacao de itens"), report::Bold);
        t.printRight(2, 80, QStringLiteral("Data: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        t.print(3, 1, QStringLiteral("Op.:") + limpo(operador));
        t.printRight(3, 80, QStringLiteral("Hora:   ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
        t.print(4, 1, limpo(Label7->text()));
        t.print(5, 1, limpo(Label4->text() + QStringLiteral("  ") + Label6->text()));
        t.print(6, 1, QString(80, QLatin1Char('=')));
        // The item columns printed below (2, 10, 49, 57 and 69) are placed under these headings;
        // change both together.
        t.print(7, 1,
                QStringLiteral("[ COD ][ PRODUTO                               ][ QTD   ][  PRECO  ][ TOTAL   ]"));
        t.setLine(8);
    });
    r.setFooter([](report::TextReport& t) {
        t.print(63, 1, QString(80, QLatin1Char('=')));
        // The page number is padded with zeros to three digits, so page 2 prints as 002.
        t.printRight(64, 80, QStringLiteral("Página: ") + QStringLiteral("%1").arg(t.page(), 3, 10, QLatin1Char('0')));
    });
    r.open();
    for (int i = 0; i < GridItens->rowCount(); ++i) {
        if (r.line() > 60) {
            r.printRight(r.line(), 70, QStringLiteral("Continua..."), report::Bold | report::Italic);
            r.newPage();
        }
        // A cell without an item yields empty text instead of a null dereference.
        const auto texto = [&](int c) { return GridItens->item(i, c) ? GridItens->item(i, c)->text() : QString(); };
        const int l = r.line();
        r.print(l, 2, texto(0), report::Condensed);
        r.print(l, 10, limpo(texto(1)), report::Condensed);
        r.printValue(l, 49, QStringLiteral("#0.00#"), Currency::fromString(texto(2)), report::Condensed);
        r.printValue(l, 57, QStringLiteral("###,##0.00"), Currency::fromString(texto(3)), report::Condensed);
        r.printValue(l, 69, QStringLiteral("###,##0.00"), Currency::fromString(texto(4)), report::Condensed);
        r.nextLine();
    }
    r.print(r.line(), 1, QString(79, QLatin1Char('-')));
    r.nextLine(2);
    // With 20 items, the lines end at 27, the dashed rule falls on 28 and these nine labels take
    // 30 to 38.
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9}) {
        r.print(r.line(), 2, limpo(l->text()));
        r.nextLine();
    }
    if (r.line() > 61)
        r.newPage();
    r.close();
    return r;
}

void T_FrmDocItensAntigos::btImprimirClick()
{
    // Declared outside the lambda so that the page test can see it. If the query throws, the
    // assignment is never reached and r stays as constructed, with no listing to preview.
    report::TextReport r;
    ui::comErroMostrado([&] {
        const QString empresa = _dm3()
                                    .ConnecDm3
                                    .scalar(QStringLiteral("select fantasia from filiais where codigofilial=:f"),
                                            {{QStringLiteral("f"), glb_filial}})
                                    .toString();
        r = listagem(empresa, glb_operador, relogio::agora());
    });
    if (r.page() > 0)
        report::PreviewWindow::preview(r.document(), {}, r.title(), this);
}
