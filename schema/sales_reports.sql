-- Sales reports, sellers, commissions and staff. Until the seller register is built, the seller table
-- carries the columns read so far: the operators' screen offers the active sellers of a branch and the
-- sale receipt prints the seller's name. A seller is one row per branch and code.

CREATE TABLE IF NOT EXISTS vendedores (
  id INT NOT NULL AUTO_INCREMENT,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(3) NOT NULL DEFAULT '',
  nome VARCHAR(30) NOT NULL DEFAULT '',
  ativo CHAR(1) NOT NULL DEFAULT 'S',
  PRIMARY KEY (id),
  UNIQUE KEY ux_vendedores_filial_codigo (codigofilial, codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Employees paid in multiples of the minimum wage: the salary follows the wage set in the branch's
-- parameters.
ALTER TABLE funcionarios
  ADD COLUMN IF NOT EXISTS codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS salario DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS qtdsalario DECIMAL(6,2) NOT NULL DEFAULT 0;
