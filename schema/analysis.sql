-- Financial and management analysis: the markers of the monthly receivables follow-up, and what the
-- receivables reports need of the instalment tables.

-- One row per recorded follow-up: the filters, the invested capital of each due month and the last
-- sale document existing then (the comparison covers only the documents up to it).
CREATE TABLE IF NOT EXISTS marcadorcrmensal (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  data DATE NULL,
  hora TIME NULL,
  classe VARCHAR(5) NULL,
  ano INT NULL,
  vendedor VARCHAR(5) NULL,
  filial VARCHAR(5) NULL,
  operador VARCHAR(10) NULL,
  cobrador VARCHAR(5) NULL,
  janeiro DECIMAL(16,2) NOT NULL DEFAULT 0,
  fevereiro DECIMAL(16,2) NOT NULL DEFAULT 0,
  marco DECIMAL(16,2) NOT NULL DEFAULT 0,
  abril DECIMAL(16,2) NOT NULL DEFAULT 0,
  maio DECIMAL(16,2) NOT NULL DEFAULT 0,
  junho DECIMAL(16,2) NOT NULL DEFAULT 0,
  julho DECIMAL(16,2) NOT NULL DEFAULT 0,
  agosto DECIMAL(16,2) NOT NULL DEFAULT 0,
  setembro DECIMAL(16,2) NOT NULL DEFAULT 0,
  outubro DECIMAL(16,2) NOT NULL DEFAULT 0,
  novembro DECIMAL(16,2) NOT NULL DEFAULT 0,
  dezembro DECIMAL(16,2) NOT NULL DEFAULT 0,
  Total DECIMAL(16,2) NOT NULL DEFAULT 0,
  ultimodocumento INT NOT NULL DEFAULT 0,
  dpfinanceiro VARCHAR(15) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The interest refresh leaves days, interest and corrected value empty on an instalment without an
-- interest date; the paid instalments take the same rows at the daily closing.
ALTER TABLE crmovclientes
  MODIFY COLUMN diasdecorrido INT NULL DEFAULT 0,
  MODIFY COLUMN vrjuros DECIMAL(15,4) NULL DEFAULT 0,
  MODIFY COLUMN valorcorrigido DECIMAL(15,4) NULL DEFAULT 0,
  ADD INDEX IF NOT EXISTS ix_crmovclientes_aberto (valoratual, vencimento);
ALTER TABLE crmovclientespagas
  MODIFY COLUMN diasdecorrido INT NULL DEFAULT 0,
  MODIFY COLUMN vrjuros DECIMAL(15,4) NULL DEFAULT 0,
  MODIFY COLUMN valorcorrigido DECIMAL(15,4) NULL DEFAULT 0;
