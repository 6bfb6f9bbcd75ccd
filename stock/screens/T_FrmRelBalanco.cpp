/*
 * Runs one of two queries chosen by the number box and keeps its rows for printing. Any text there
 * other than spaces is parsed into count numbers and the rows are read by them; otherwise the two
 * dates are used. A successful query replaces linhas and the grid's data together, and the print
 * step works from linhas without querying again. A refused text or a failed query therefore leaves
 * both on the rows of the previous search.
 */
#include "stock/screens/T_FrmRelBalanco.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "stock/RelatorioBalanco.h"
#include "stock/screens/ImpressaoBalanco.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The widgets and the model are created with a Qt parent or placed in this window's layout, so Qt
// frees them with the window. The dates are set later, in primeiraExibicao.
T_FrmRelBalanco::T_FrmRelBalanco(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Relatório de Balanço"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Relatório de Balanço"), this));
    raiz->addWidget(new QLabel(QStringLiteral("Ou digite o númer dos balanços separados por vírgula:"), this));
    txtnumeros = new QLineEdit(this);
    txtnumeros->setObjectName(QStringLiteral("txtnumeros"));
    raiz->addWidget(txtnumeros);
    auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
    auto* lp = new QHBoxLayout(periodo);
    dtInicial = new QDateEdit(periodo);
    dtFinal = new QDateEdit(periodo);
    for (QDateEdit* d : {dtInicial, dtFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    lp->addWidget(new QLabel(QStringLiteral("Data Inical:"), periodo));
    lp->addWidget(dtInicial);
    lp->addWidget(new QLabel(QStringLiteral("Data Final"), periodo));
    lp->addWidget(dtFinal);
    btMostrar = new QPushButton(QStringLiteral("Mostrar"), periodo);
    lp->addWidget(btMostrar);
    lp->addStretch();
    raiz->addWidget(periodo);
    DBGrid1 = new QTableView(this);
    modelo = new DataSetModel(this);
    // The first text of each entry is the field looked up in the dataset, so it must match a name
    // in the rows of both queries; the second is the heading.
    modelo->setColumns(
        {{QStringLiteral("codigofilial"), QStringLiteral("Filial")},
         {QStringLiteral("codigo"), QStringLiteral("Código")},
         {QStringLiteral("descricao"), QStringLiteral("Descrição")},
         {QStringLiteral("grade"), QStringLiteral("grade")},
         {QStringLiteral("qtdprateleiras"), QStringLiteral("Qtd.Prat"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("qtddeposito"), QStringLiteral("Qtd.Dep"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("quantidadeatual"), QStringLiteral("Qtd.Estoque"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("diferenca"), QStringLiteral("Dif"), QStringLiteral("##0.00"), Qt::AlignRight},
         {QStringLiteral("data"), QStringLiteral("Data")},
         {QStringLiteral("usuario"), QStringLiteral("usuario")},
         {QStringLiteral("codigobarras"), QStringLiteral("codigobarras")}});
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1);
    raiz->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    botoes->addStretch();
    botoes->addWidget(btImprimir);
    botoes->addWidget(btSair);
    raiz->addLayout(botoes);
    connect(btMostrar, &QPushButton::clicked, this, &T_FrmRelBalanco::btMostrarClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_FrmRelBalanco::btImprimirClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 600);
}

void T_FrmRelBalanco::primeiraExibicao()
{
    // The session date is used when it is valid and the computer's date otherwise. The final date
    // copies the initial one, so the window opens on a period of one day.
    dtInicial->setDate(glb_data.isValid() ? glb_data : QDate::currentDate());
    dtFinal->setDate(dtInicial->date());
    txtnumeros->setFocus();
}

void T_FrmRelBalanco::btMostrarClick()
{
    DataSet d;
    const QString texto = txtnumeros->text().trimmed();
    // The text was trimmed, so a box holding just spaces counts as empty and the period applies.
    if (!texto.isEmpty()) {
        // A text the parser refuses gives no value, and the method stops before querying. The
        // dates are not used as a fallback.
        const std::optional<QList<qint64>> numeros = estoque::lerNumerosBalanco(texto);
        if (!numeros) {
            T_frmMensagens::Mensagem(
                QStringLiteral("Caso seja somente um balanço não é necessário digitar a vígula no final."), u'I',
                {mbOk});
            return;
        }
        // The query writes to the local d, so an error here returns with linhas and the grid
        // untouched.
        if (!ui::comErroMostrado([&] { d = estoque::itensDosBalancos(_dm().ConnecDm, *numeros); }))
            return;
    } else if (!ui::comErroMostrado(
                   [&] { d = estoque::itensPorData(_dm().ConnecDm, dtInicial->date(), dtFinal->date()); })) {
        return;
    }
    // Both assignments belong together: the report is built from linhas, so it must hold the rows
    // the grid shows.
    linhas = d;
    modelo->setDataSet(d);
}

void T_FrmRelBalanco::btImprimirClick()
{
    // Before the first successful search linhas is still the dataset it was constructed as.
    estoque::mostrarRelatorio(this, estoque::relatorioRelBalanco(linhas, estoque::cabecalhoAtual(), txtnumeros->text(),
                                                                 dtInicial->date(), dtFinal->date()));
}
