#pragma once
// "GridPesquisa": the reusable pick-list. The caller sets the query and its bound values, up to eight
// columns (field, title, loaded, money), the searched column and the widths, shows it modally and
// reads the current row's cells back in Ret[1..8] (exactly as shown) and, for money columns, the
// amounts in RetValor[1..8]. Enter in the search text, Esc, " Sair " and a double click on a row all
// close it on a row. The whole result is read once when the window is shown and narrowed in memory on
// every change of the search text; the grid shows at most Limite rows.

#include "platform/db/SqlText.h"
#include "platform/ui/Form.h"
#include "services/TabelaPesquisa.h"

#include <array>

class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QTableView;
class ModeloGP;

class T_frmGP : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmGP(QWidget* parent = nullptr);
    ~T_frmGP() override;

    // Set by the caller (index 1..8; 0 unused).
    QString SQL;
    Params parametros;
    std::array<QString, 9> campo, tit;
    std::array<bool, 9> atv{}, isfloat{};
    std::array<int, 9> largura{};
    int IndexPesquisa = 0; // 0 = column 1
    QString barratitulo;

    // Read by the caller after the window closed.
    std::array<QString, 9> Ret;
    std::array<Currency, 9> RetValor;

    QLabel* lblPesquisa;
    QLineEdit* txtPesquisa;
    QTableView* grid;
    QPushButton *btnPrimeiro, *btnAnterior, *btnProximo, *btnUltimo, *btnMostrarTodos, *btnSair;
    QSpinBox* Limite;
    QMenuBar* menu;

    // Handlers.
    void FormActivate();      // reads the query and fills the grid
    void txtPesquisaChange(); // narrows the grid
    void escolherColuna(int k);
    void MostrarTodos();
    void Sair();
    // The row the grid stands on (0-based among the shown rows).
    int linhaAtual() const;
    int linhasMostradas() const;

protected:
    void primeiraExibicao() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool enterPressed(QWidget* focused) override;

private:
    void mostrar(const std::vector<int>& linhas);
    oficina::TabelaPesquisa tabela_;
    ModeloGP* modelo_;
};
