/*
 * Lists this workstation's selected fuellings and lets the operator take them out one at a time.
 * Rows and total are read from the database at first display and again after each confirmed
 * unselection, so the screen follows what is stored. The ids taken out gather in desmarcados_ for
 * the caller to use once the form closes, while aoMudarTotal passes on the new total at once.
 */
#include "fuel/screens/T_frmVisualizaABselecionados.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "fuel/Abastecimentos.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

T_frmVisualizaABselecionados::T_frmVisualizaABselecionados(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmVisualizaABselecionados"));
    setWindowTitle(QStringLiteral("Abastecimentos selecionados"));
    resize(620, 420);
    auto* v = new QVBoxLayout(this);
    v->addWidget(rotuloTitulo(QStringLiteral("Abastecimentos selecionados"), this));
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("id"), QStringLiteral("id"), QString(), Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("canal"), QStringLiteral("Canal")},
                         {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                         {QStringLiteral("totallitros"), QStringLiteral("Total Litros"), QStringLiteral("##0.000"),
                          Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("totaldinheiro"), QStringLiteral("Total Dinheiro"), QStringLiteral("##0.00"),
                          Qt::AlignRight | Qt::AlignVCenter}});
    grid->setModel(modelo_);
    ui::setupGrid(grid, dados_);
    grid->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grid, 1);
    auto* rodape = new QHBoxLayout;
    btnDesmarcar = botaoNomeado(this, "btnDesmarcar", QStringLiteral("Desmarcar - F2"));
    btnSair = botaoNomeado(this, "btnSair", QStringLiteral("&Sair"));
    rodape->addWidget(btnDesmarcar);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total Selecionado"), this));
    txtTotalSelecionado = valorNomeado(this, "txtTotalSelecionado");
    txtTotalSelecionado->setReadOnly(true);
    rodape->addWidget(txtTotalSelecionado);
    rodape->addWidget(btnSair);
    v->addLayout(rodape);
    connect(btnDesmarcar, &QPushButton::clicked, this, &T_frmVisualizaABselecionados::btnDesmarcarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
}

// Replaces the rows and asks the database for the total, without summing the grid. The first row
// is selected so that F2 has a row to act on straight away.
void T_frmVisualizaABselecionados::carregar()
{
    Connection& c = _dmp().ConnecDmp;
    dados_ = postos::abastecimentosSelecionados(c, glb_ip);
    modelo_->setDataSet(dados_);
    if (!dados_.isEmpty())
        grid->selectRow(0);
    txtTotalSelecionado->setText(postos::totalSelecionado(c, glb_ip, glb_filial).format(u"##0.00"));
}

void T_frmVisualizaABselecionados::primeiraExibicao()
{
    carregar();
    grid->setFocus();
}

void T_frmVisualizaABselecionados::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2) {
        btnDesmarcarClick();
        return;
    }
    ui::Form::keyPressEvent(e);
}

// Shared by the button and F2. With no current row, or one beyond the data, it does nothing.
void T_frmVisualizaABselecionados::btnDesmarcarClick()
{
    const int linha = grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
    if (linha < 0 || linha >= dados_.recordCount())
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja desmarcar este abastecimento?"), QLatin1Char('P'), {mbSim, mbNao}))
        return;
    // The id must be taken before carregar() replaces dados_, after which the same row number may
    // be another fuelling.
    const int id = int(dados_.field(linha, QStringLiteral("id")).asInteger());
    // Remembered only if the database call reports success, so the monitor does not rebuild a
    // pop-up for a fuelling that was not unselected here.
    if (postos::desmarcarAbastecimento(_dmp().ConnecDmp, id, glb_ip))
        desmarcados_.push_back(id);
    carregar();
    // The callback is optional. It receives the total that carregar() has just written, read back
    // from the box.
    if (aoMudarTotal)
        aoMudarTotal(Currency::fromString(txtTotalSelecionado->text()));
}
