/*
 * Searches electronic invoices by number or recipient as the operator types, and shows the matches
 * in a grid. Each edit or change of criterion runs the query again and replaces the rows, with the
 * first one made current. Closing the window leaves the current row in place, and the caller then
 * asks `chaveEscolhida` for its access key.
 */
#include "invoices/screens/T_frmLocalizarNfe.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "invoices/ComplementosNota.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

T_frmLocalizarNfe::T_frmLocalizarNfe(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmLocalizarNfe"));
    setWindowTitle(QStringLiteral("VO Rudavara"));
    // Set before the window is first shown, since changing the flags of a visible widget hides it.
    setWindowFlags(Qt::Tool | Qt::WindowCloseButtonHint);
    auto* raiz = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Pesquisar"));
    grupo->setObjectName(QStringLiteral("rgPesquisa"));
    auto* lg = new QHBoxLayout(grupo);
    rbNumero = new QRadioButton(QStringLiteral("Número da nota fiscal"));
    rbDestinatario = new QRadioButton(QStringLiteral("Destinatário"));
    // setChecked does not emit clicked, so no search runs during construction; the label below is
    // given the matching text by hand.
    rbNumero->setChecked(true);
    lg->addWidget(rbNumero);
    lg->addWidget(rbDestinatario);
    raiz->addWidget(grupo);
    lblPesquisa = new QLabel(QStringLiteral("Pesquisando por Número da nota fiscal"));
    raiz->addWidget(lblPesquisa);
    txtPesquisa = new QLineEdit;
    txtPesquisa->setObjectName(QStringLiteral("txtPesquisa"));
    txtPesquisa->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
    raiz->addWidget(txtPesquisa);
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    lista_ = new DataSetModel(this);
    lista_->setColumns({{QStringLiteral("CbdNtfNumero"), QStringLiteral("NF.Numero")},
                        {QStringLiteral("CbdNtfserie"), QStringLiteral("Série")},
                        {QStringLiteral("CbddEmi"), QStringLiteral("DT.Emissão")},
                        {QStringLiteral("cbdxnome_dest"), QStringLiteral("Destinatário")}});
    DBGrid1->setModel(lista_);
    ui::setupGrid(DBGrid1);
    // Tab leaves the grid for the next control instead of walking through its cells.
    DBGrid1->setTabKeyNavigation(false);
    raiz->addWidget(DBGrid1, 1);
    Button1 = new QPushButton(QStringLiteral("Fechar"));
    Button1->setObjectName(QStringLiteral("Button1"));
    raiz->addWidget(Button1);
    resize(640, 420);

    connect(rbNumero, &QRadioButton::clicked, this, &T_frmLocalizarNfe::rgPesquisaClick);
    connect(rbDestinatario, &QRadioButton::clicked, this, &T_frmLocalizarNfe::rgPesquisaClick);
    // textEdited reports typing but not setText, so the upper-casing here does not trigger itself.
    // For the same reason FormShow has to start its search explicitly after clearing the box.
    connect(txtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText sends the cursor to the end, so its place is saved: typing "r" inside "MAIA"
        // after "MA" leaves it at 3, and it returns to 3 in "MARIA".
        const int p = txtPesquisa->cursorPosition();
        txtPesquisa->setText(t.toUpper());
        txtPesquisa->setCursorPosition(p);
        txtPesquisaChange();
    });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void T_frmLocalizarNfe::primeiraExibicao()
{
    FormShow();
}

void T_frmLocalizarNfe::FormShow()
{
    txtPesquisa->clear();
    txtPesquisaChange();
    txtPesquisa->setFocus();
}

// Repeats the search with the text already typed, now read under the other criterion, and returns
// the focus to the box for further typing.
void T_frmLocalizarNfe::rgPesquisaClick()
{
    lblPesquisa->setText(QStringLiteral("Pesquisando por ") +
                         (rbNumero->isChecked() ? rbNumero->text() : rbDestinatario->text()));
    txtPesquisaChange();
    txtPesquisa->setFocus();
}

void T_frmLocalizarNfe::txtPesquisaChange()
{
    ui::comErroMostrado([this] {
        Connection& c = _dmNFe().ConnecDmNFE;
        DataSet d = notas::localizarNfe(c, glb_filial, txtPesquisa->text(), rbDestinatario->isChecked());
        // The rows are already in `d`, so the connection need not stay open between searches.
        c.close();
        // The recipient search lists by name; the number search by number.
        if (rbDestinatario->isChecked()) {
            // Sorts row numbers, not rows: for the names C, A, B the order becomes 1, 2, 0, and
            // the rows are then copied in that order.
            std::vector<int> ordem(d.recordCount());
            for (int i = 0; i < d.recordCount(); ++i)
                ordem[i] = i;
            // A stable sort keeps invoices of the same recipient in the order the query gave.
            // Names compare by character code, so "Á" comes after "Z".
            std::stable_sort(ordem.begin(), ordem.end(), [&d](int a, int b) {
                return d.field(a, QStringLiteral("cbdxnome_dest")).asString() <
                       d.field(b, QStringLiteral("cbdxnome_dest")).asString();
            });
            // Starts with the same fields as the query result, so columns not shown in the grid,
            // such as the access key, are carried over too.
            DataSet o(d.fields());
            for (int i : ordem) {
                std::vector<QVariant> v;
                for (int k = 0; k < d.fieldCount(); ++k)
                    v.push_back(d.value(i, k));
                o.appendRow(std::move(v));
            }
            d = o;
        }
        lista_->setDataSet(d);
        if (d.recordCount() > 0)
            DBGrid1->setCurrentIndex(lista_->index(0, 0));
    });
}

// Returns an empty string when the search found nothing, which callers must expect. Without a
// current cell the first row counts as chosen. The grid row can index the data set directly
// because the sorting was done on the data itself.
QString T_frmLocalizarNfe::chaveEscolhida() const
{
    const DataSet& d = lista_->dataSet();
    if (d.isEmpty())
        return QString();
    const QModelIndex i = DBGrid1->currentIndex();
    return d.field(i.isValid() ? i.row() : 0, QStringLiteral("CbdNFEChaAcesso")).asString();
}
