/*
 * Lets the operator pick one of several database connections from a grid. The constructor builds
 * the window and calls preencher, which loads the connections into Matriz, adds company data by
 * matching codes and fills the grid. Grid row n always shows entry n + 1, because slot 0 of Matriz
 * is a placeholder. FecharClick and BitBtn1Click only record the outcome in Selecionado and sair
 * and end the dialog; the caller then reads the result through escolhida.
 */
#include "core/screens/T_frmConexao.h"

#include "core/ConnectionFile.h"
#include "platform/ui/T_frmMensagens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

T_frmConexao::T_frmConexao(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmConexao"));
    setWindowTitle(QStringLiteral("ZK-Rorudara"));
    // CustomizeWindowHint with only the title hint gives a title bar without a close button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Enter has to reach the grid, where it activates the current row and so connects, instead of
    // moving to the next field.
    setEnterMovesFocus(false);
    resize(760, 360);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QFrame(this);
    topo->setStyleSheet(QStringLiteral("background: black; color: white;"));
    topo->setFixedHeight(56);
    auto* topoLayout = new QVBoxLayout(topo);
    lblTitulo = new QLabel(QStringLiteral("Selecione o banco de dados a conectar"), topo);
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblTitulo->setFont(f);
    lblProcesso = new QLabel(QString(), topo);
    topoLayout->addWidget(lblTitulo);
    topoLayout->addWidget(lblProcesso);
    root->addWidget(topo);

    auto* corpo = new QHBoxLayout;
    GridConexoes = new QTableWidget(this);
    GridConexoes->setObjectName(QStringLiteral("GridConexoes"));
    GridConexoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridConexoes->setSelectionMode(QAbstractItemView::SingleSelection);
    GridConexoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridConexoes->verticalHeader()->hide();
    GridConexoes->verticalHeader()->setDefaultSectionSize(19);
    GridConexoes->installEventFilter(this);
    corpo->addWidget(GridConexoes, 1);
    auto* botoes = new QVBoxLayout;
    // Despite its name, this button reads "Conectar" and confirms the choice.
    Fechar = new QPushButton(QStringLiteral("Conectar"), this);
    Fechar->setObjectName(QStringLiteral("Fechar"));
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    botoes->addWidget(Fechar);
    botoes->addWidget(BitBtn1);
    botoes->addStretch();
    corpo->addLayout(botoes);
    root->addLayout(corpo, 1);
    connect(Fechar, &QPushButton::clicked, this, &T_frmConexao::FecharClick);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmConexao::BitBtn1Click);
    connect(GridConexoes, &QTableWidget::cellActivated, this, [this] { FecharClick(); });

    preencher();
}

// Loads both files and fills the grid. When either cannot be read it reports that and stops before
// any row is made, so currentRow() stays -1 and "Conectar" yields no entry.
bool T_frmConexao::preencher()
{
    // Slot 0 must exist even with no connections, since numeroEntradas() is the size minus one.
    Matriz.assign(1, Entrada{});
    auto linhas = connectionfile::lerIpCnf();
    if (!linhas) {
        T_frmMensagens::Mensagem(QStringLiteral("Não foi possível ler o arquivo ip.cnf."), QLatin1Char('E'), {mbOk});
        return false;
    }
    // The chooser holds at most 256 entries; further lines are not offered.
    for (const auto& l : *linhas) {
        if (numeroEntradas() >= MaximoEntradas)
            break;
        Entrada e;
        // Each value is cut to the length noted beside its field in Entrada.
        e.host = l.host.left(50);
        e.senha = l.senha.left(64);
        e.usuario = l.usuario.left(15);
        e.banco = l.banco.left(15);
        e.codigo = l.codigo.left(2);
        Matriz.push_back(e);
    }
    auto empresas = connectionfile::lerContfil();
    if (!empresas) {
        T_frmMensagens::Mensagem(QStringLiteral("Não foi possível ler o arquivo contfil.cnf."), QLatin1Char('E'),
                                 {mbOk});
        return false;
    }
    for (const auto& emp : *empresas) {
        for (size_t i = 1; i < Matriz.size(); ++i) {
            // Every entry with the same code receives the company, so several databases may share
            // one. If a code occurs twice in contfil.cnf the later line wins; an entry without a
            // match keeps an empty company name.
            if (Matriz[i].codigo == emp.codigo) {
                Matriz[i].empresa = emp.nome.left(50);
                Matriz[i].chavemaster = emp.chavemaster.left(50);
            }
        }
    }
    GridConexoes->setColumnCount(4);
    GridConexoes->setHorizontalHeaderLabels(
        {QStringLiteral("CodDb"), QStringLiteral("Empresa"), QStringLiteral("Host"), QStringLiteral("DataBase")});
    GridConexoes->setColumnWidth(1, 300);
    GridConexoes->setColumnWidth(2, 80);
    GridConexoes->setRowCount(numeroEntradas());
    for (int i = 1; i <= numeroEntradas(); ++i) {
        const Entrada& e = Matriz[size_t(i)];
        const QString cells[4] = {e.codigo, e.empresa, e.host, e.banco};
        for (int c = 0; c < 4; ++c)
            GridConexoes->setItem(i - 1, c, new QTableWidgetItem(cells[c]));
    }
    // The host column widens to show the longest address whole; the database column fills the rest.
    GridConexoes->resizeColumnToContents(2);
    // 80 is the least width: contents needing 130 pixels get 130, while contents needing 60 still
    // get 80.
    GridConexoes->setColumnWidth(2, std::max(80, GridConexoes->columnWidth(2)));
    GridConexoes->horizontalHeader()->setStretchLastSection(true);
    // Makes the first row current, so "Conectar" works at once without a click in the grid.
    if (numeroEntradas() > 0)
        GridConexoes->selectRow(0);
    return true;
}

// The result points into Matriz, so it is valid only while this window exists and Matriz is not
// changed. Selecionado starts at 0, which means that closing the window without using either
// button also gives nullptr.
const T_frmConexao::Entrada* T_frmConexao::escolhida() const
{
    if (sair || Selecionado < 1 || Selecionado > numeroEntradas())
        return nullptr;
    return &Matriz[size_t(Selecionado)];
}

void T_frmConexao::FecharClick()
{
    // Grid rows start below the header: the first data row is entry 1.
    Selecionado = GridConexoes->currentRow() + 1;
    sair = false;
    accept();
}

void T_frmConexao::BitBtn1Click()
{
    sair = true;
    reject();
}
