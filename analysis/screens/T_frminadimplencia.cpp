/*
 * Calculates the delinquency of a purchase period under branch, class, seller and operator
 * filters, shows it in a grid and prints it. The combos load their lists when they get the focus,
 * through eventFilter(). btcalcClick() turns the combo texts into filter values, runs the
 * calculation with a progress bar and, once it succeeds, stores the result, the filters and the
 * branch text together. btImprimirClick() works from those stored values, so the page matches the
 * last successful calculation and not what the fields show now. The print button is disabled until
 * there is such a calculation.
 */
#include "analysis/screens/T_frminadimplencia.h"

#include "analysis/FiltrosReceber.h"
#include "analysis/ListasReceber.h"
#include "analysis/screens/MolduraRelatorio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/ui/ErroAplicacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The combo lists and the calculation all go through this one connection.
Connection& conexaoInadimplencia()
{
    return _dm().ConnecDm;
}

} // namespace

T_frminadimplencia::T_frminadimplencia(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frminadimplencia"));
    setWindowTitle(QStringLiteral("Relatório de Inadimplência"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    datainicial = new QDateEdit(this);
    datafinal = new QDateEdit(this);
    datainicial->setObjectName(QStringLiteral("datainicial"));
    datafinal->setObjectName(QStringLiteral("datafinal"));
    for (QDateEdit* d : {datainicial, datafinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    // The combos are editable, so they can hold a text before any list has been loaded. The event
    // filter installed here is what loads the list on focus.
    const auto combo = [this](const char* nome, const QString& inicial) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        c->setMinimumWidth(200);
        c->setEditText(inicial);
        c->installEventFilter(this);
        return c;
    };
    cboFilial = combo("cboFilial", QStringLiteral("Todas"));
    cboclasse = combo("cboclasse", QStringLiteral("Todas"));
    cbovendedor = combo("cbovendedor", QStringLiteral("Todos"));
    cboOperador = combo("cboOperador", QStringLiteral("Todos"));
    chkdetalhado = new QCheckBox(QStringLiteral("Mostrar detalhado"), this);
    g->addWidget(new QLabel(QStringLiteral("Período compra:"), this), 0, 0);
    g->addWidget(datainicial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("até:"), this), 0, 2);
    g->addWidget(datafinal, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Filial:"), this), 1, 0);
    g->addWidget(cboFilial, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Classe:"), this), 1, 2);
    g->addWidget(cboclasse, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Vendedor:"), this), 2, 0);
    g->addWidget(cbovendedor, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Operador:"), this), 2, 2);
    g->addWidget(cboOperador, 2, 3);
    g->addWidget(chkdetalhado, 3, 0, 1, 2, Qt::AlignLeft);
    raiz->addLayout(g);

    // btcalcClick() writes rows 1 to 7 and leaves row 0 empty. The minimum size is the two columns
    // and eight rows plus 4 pixels each way, 464 by 180.
    StringGrid1 = new QTableWidget(8, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setColumnWidth(0, 320);
    StringGrid1->setColumnWidth(1, 140);
    for (int r = 0; r < 8; ++r)
        StringGrid1->setRowHeight(r, 22);
    StringGrid1->setMinimumSize(320 + 140 + 4, 8 * 22 + 4);
    raiz->addWidget(StringGrid1);
    auto* perc = new QHBoxLayout;
    perc->addWidget(new QLabel(QStringLiteral("Inadimplência:"), this));
    lblpercentual = new QLabel(QStringLiteral("0.00"), this);
    lblpercentual->setObjectName(QStringLiteral("lblpercentual"));
    perc->addWidget(lblpercentual);
    perc->addStretch();
    raiz->addLayout(perc);

    PainelEspera = new QWidget(this);
    auto* esp = new QHBoxLayout(PainelEspera);
    lblEspera = new QLabel(PainelEspera);
    ProgressBar1 = new QProgressBar(PainelEspera);
    // The calculation's callback passes its number straight to the bar, so it has to be on a scale
    // of 0 to 100.
    ProgressBar1->setRange(0, 100);
    esp->addWidget(lblEspera);
    esp->addWidget(ProgressBar1);
    PainelEspera->hide();
    raiz->addWidget(PainelEspera);

    auto* botoes = new QHBoxLayout;
    btcalc = new QPushButton(QStringLiteral("&Processar inadimplência"), this);
    btImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btImprimir->setEnabled(false);
    botoes->addStretch();
    for (QPushButton* b : {btcalc, btImprimir, btsair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    connect(btcalc, &QPushButton::clicked, this, &T_frminadimplencia::btcalcClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frminadimplencia::btImprimirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
}

void T_frminadimplencia::primeiraExibicao()
{
    ui::comErroMostrado([&] {
        if (!acesso::temDireito(QStringLiteral("relinadimplencia")))
            btcalc->setEnabled(false);
    });
    // Replaces the constructor's "Todas" with the session's branch, so the first calculation
    // covers that branch unless the user changes it.
    cboFilial->setEditText(glb_filial);
    // The period starts 30 days back: opened on the 31st of a month, it runs from the 1st to the
    // 31st.
    datainicial->setDate(relogio::hoje().addDays(-30));
    datafinal->setDate(relogio::hoje());
    datainicial->setFocus();
}

bool T_frminadimplencia::eventFilter(QObject* watched, QEvent* event)
{
    // The lists are queried again at each accepted focus, since sellers and operators depend on
    // the branch chosen by then. isVisible() keeps focus events from before the window is shown
    // from running queries.
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible()) {
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (combo == cboFilial || combo == cboclasse || combo == cbovendedor || combo == cboOperador)
            ui::comErroMostrado([&] {
                // Kept before clear(), which also empties the edit text of an editable combo.
                const QString texto = combo->currentText();
                // The branch code is the first five characters of the entry. "Todas" has exactly
                // five letters, so it passes through the cut unchanged.
                const QString filial = cboFilial->currentText().left(5);
                QStringList itens;
                if (combo == cboFilial)
                    itens = QStringList{QStringLiteral("Todas")} + gerencial::listaFiliais(conexaoInadimplencia());
                else if (combo == cboclasse)
                    itens = QStringList{QStringLiteral("Todas")} + gerencial::listaClasses(conexaoInadimplencia());
                else if (combo == cbovendedor)
                    itens = QStringList{QStringLiteral("Todos")} +
                            gerencial::listaVendedores(conexaoInadimplencia(), filial);
                else
                    itens = QStringList{QStringLiteral("Todos")} +
                            gerencial::listaOperadores(conexaoInadimplencia(), filial);
                // Holds back the combo's signals while the list is replaced, so nothing reacts to
                // the passing states between clear() and the final text.
                const QSignalBlocker b(combo);
                combo->clear();
                combo->addItems(itens);
                // Class and seller return to their first entry, "no filter", each time the list is
                // loaded. Branch and operator get back the text they had, even when it is not in
                // the new list.
                if (combo == cboclasse || combo == cbovendedor)
                    combo->setCurrentIndex(0);
                else
                    combo->setEditText(texto);
            });
    }
    // The base class still gets the event, so loading a list does not swallow the focus change.
    return ui::Form::eventFilter(watched, event);
}

void T_frminadimplencia::btcalcClick()
{
    // Setting a null item deletes the old one. Rows 3, 5 and 6 are written only in detailed mode,
    // so without this a plain calculation would leave the figures of an earlier detailed one
    // beside its own.
    for (int r = 1; r <= 7; ++r)
        for (int c = 0; c < 2; ++c)
            StringGrid1->setItem(r, c, nullptr);
    gerencial::FiltrosInadimplencia f;
    f.inicio = datainicial->date();
    f.fim = datafinal->date();
    const QString filial = cboFilial->currentText();
    // An entry that starts with "Todas" becomes the bare word, whatever follows it; otherwise only
    // the five-character code goes to the query.
    f.filial = filial.startsWith(QLatin1String("Todas")) ? QStringLiteral("Todas") : filial.left(5);
    const QString classe = cboclasse->currentText();
    f.classe = classe.startsWith(QLatin1String("Todas")) ? QStringLiteral("Todas") : gerencial::codigoDaEntrada(classe, 4);
    const QString vendedor = cbovendedor->currentText();
    f.vendedor = vendedor.startsWith(QLatin1String("Todos")) ? QStringLiteral("Todos") : gerencial::codigoDaEntrada(vendedor, 3);
    // The operator is passed as the whole text of the combo, with no code cut out of it.
    f.operador = cboOperador->currentText();
    lblEspera->setText(QStringLiteral("Processando, aguarde..."));
    ProgressBar1->setValue(0);
    PainelEspera->show();
    gerencial::Inadimplencia r;
    const bool ok = ui::comErroMostrado([&] {
        // The callback runs inside the calculation, so the bar moves while this method is still
        // waiting for its result.
        r = gerencial::calcularInadimplencia(conexaoInadimplencia(), f, [this](int p) {
            ProgressBar1->setValue(p);
            relogio::esperar(0);
        });
    });
    // After an error the panel has to be hidden here, because the normal end of the method is not
    // reached. The stored result and filters remain those of the last success.
    if (!ok) {
        PainelEspera->hide();
        return;
    }
    // These three belong together: the page prints the figures next to the period and branch they
    // were calculated for.
    r_ = r;
    calculados_ = f;
    filialTexto_ = filial;
    const auto cel = [this](int l, const QString& rotulo, Currency v) {
        StringGrid1->setItem(l, 0, new QTableWidgetItem(rotulo));
        StringGrid1->setItem(l, 1, new QTableWidgetItem(v.format(u"##,##0.00")));
    };
    // Read once, after the calculation. Ticking the box later changes nothing in the grid until
    // the next run, and the printed page does not depend on it.
    const bool det = chkdetalhado->isChecked();
    cel(1, QStringLiteral("Contas geradas no período R$:  (+)"), r.contasgeradas);
    cel(2, QStringLiteral("Contas recebidas do período R$: (-)"), r.ContasRecebidas);
    if (det)
        cel(3, QStringLiteral("Juros recebidos do período R$  (-)"), r.Juros);
    cel(4, QStringLiteral("Contas atrasadas do periodo R$:"), r.contasatrasadas);
    if (det) {
        // The grid takes the interest out of the renegotiated amount: 300 with 40 of interest
        // shows 260.00 here and 40.00 in the next row.
        cel(5, QStringLiteral("Capital renegociação do periodo R$: (+)"), r.renegociacao - r.jurosrenegoc);
        cel(6, QStringLiteral("Juros de renegociação do periodo R$: (+)"), r.jurosrenegoc);
    }
    cel(7, QStringLiteral("Contas a receber do periodo R$: (=)"), r.Contasareceber);
    // The screen shows four decimals; the page formats the same figure through
    // percentualImpresso() instead.
    lblpercentual->setText(r.inadimplencia.format(u"##0.0000") + QStringLiteral(" %"));
    lblEspera->setText(QStringLiteral("Finalizando... aguarde..."));
    // The closing text stays up during this wait, and printing is enabled only after it.
    relogio::esperar(1000);
    PainelEspera->hide();
    btImprimir->setEnabled(true);
}

void T_frminadimplencia::btImprimirClick()
{
    using namespace report;
    ui::comErroMostrado([&] {
        // The frame takes the branch of the calculation, not the session's, which the monthly
        // totals use.
        gerencial::Moldura m =
            gerencial::molduraDaSessao(QStringLiteral("RELATÓRIO DE INADIMPLÊNCIA "), calculados_.filial);
        // The footer at page start; the print action prints the header.
        TextReport rel = gerencial::novoRelatorio(m, gerencial::Variante::SemEventos);
        // Has to be set before open(), which starts the first page. The lambda holds its own copy
        // of the frame and does not depend on the local variable.
        rel.setHeader([m](TextReport& t) { gerencial::imprimirRodape(t, m, 62); });
        rel.open();
        rel.print(1, 1, m.fantasia, Bold | Expanded);
        rel.print(2, 1, QStringLiteral("RELATÓRIO DE INADIMPLÊNCIA "), Bold);
        rel.printRight(2, 80, QStringLiteral("Data: ") + m.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        // Prints the branch as it stood in the combo, not the five-character code that went to the
        // query.
        rel.print(3, 1, QStringLiteral("Filial:") + filialTexto_ + QStringLiteral("      Op.:") + glb_operador);
        rel.print(4, 1,
                  QStringLiteral("Período: ") + calculados_.inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                      QStringLiteral(" até ") + calculados_.fim.toString(QStringLiteral("dd/MM/yyyy")));
        // Eighty characters, the same width that the date above is right-aligned to.
        rel.print(5, 1, QString(80, u'='));
        const QString mascara = QStringLiteral("##,##0.00");
        const struct {
            int linha;
            const char* texto;
            Currency valor;
            bool negrito;
        } linhas[] = {
            {7, "Contas geradas no período: (+) ", r_.contasgeradas, false},
            {9, "Contas recebidas do período: (-)", r_.ContasRecebidas - r_.Juros, false},
            {10, "Juros recebidos do período: (-)", r_.Juros, false},
            {11, "Total recebido no período :", r_.ContasRecebidas, true},
            {15, "Capital de renegociação do periodo: (+) ", r_.renegociacao, false},
            {16, "Juros de renegociação do período: (+)", r_.jurosrenegoc, false},
            {19, "Contas atrasadas do periodo: ", r_.contasatrasadas, false},
            {20, "Contas a vencer do  do periodo: ", r_.Contasareceber - r_.contasatrasadas, false},
            {21, "Total das contas à receber do periodo: (=)", r_.Contasareceber, true},
        };
        for (const auto& l : linhas) {
            rel.print(l.linha, 2, QString::fromUtf8(l.texto));
            rel.printValue(l.linha, 50, mascara, l.valor, l.negrito ? Bold : Normal);
        }
        rel.print(24, 2, QStringLiteral("Percentual de inadimplência =  "));
        // Padded on the left to eight characters, so a shorter percentage ends in column 57; a
        // longer one is not cut.
        rel.print(24, 50, gerencial::percentualImpresso(r_.inadimplencia).rightJustified(8, u' '), Bold);
        rel.print(27, 2, QStringLiteral("Obs.:"));
        rel.print(28, 5, QStringLiteral("O percentual de inadimplencia foi calculado"));
        rel.print(29, 5, QStringLiteral("sobre o valor das contas atrasadas do período."));
        rel.close();
        gerencial::mostrarRelatorio(rel, this);
    });
}
