#pragma once
// The customer analysis charts ("Análise de Clientes"): seven charts of one branch or of every branch
// (age, income, sex, marital status, city, type, situation), as bars or pies, in 2D or 3D, printed
// through the print queue or saved as a bitmap.

#include "customers/AnaliseClientes.h"
#include "platform/ui/Form.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
namespace chart {
class Grafico;
}

class T_frmClientesAnalise : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmClientesAnalise(QWidget* parent = nullptr);

    QComboBox* cboFilial;
    QPushButton *btPizza, *btBarras, *btImprimir, *btSalvar, *btGerarGrafico, *btFechar;
    QCheckBox* CheckBox2; // "3D"
    QTabWidget* paginas;
    std::array<chart::Grafico*, clientes::NumeroGraficosClientes> graficos{};
    QFrame* pnlAguarde;
    QLabel* lblAguarde;
    QProgressBar* barra;

    // Where the picture is saved (tests answer it); empty: the operator chooses.
    std::function<QString()> arquivoImagem;

    void cboFilialEnter();
    void btGerarGraficoClick();
    void gerarGrafico(clientes::GraficoClientes g);
    void btPizzaClick();
    void btBarrasClick();
    void CheckBox2Click();
    void btSalvarClick();
    void btImprimirClick();

protected:
    void primeiraExibicao() override;
};
