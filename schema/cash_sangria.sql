-- The cash refund of a return by a withdrawal: the return's items keep the stock they found and what
-- the product was, and the refund writes negative sale lines copied from them (venda.numerodevolucao).
-- The return document itself belongs to the sales documents; these are the columns the refund reads
-- and writes.

ALTER TABLE devolucao
  ADD COLUMN IF NOT EXISTS grade VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS produto VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS precooriginal DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS customedio DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS total DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS vendedor VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS comissao VARCHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS grupo VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS subgrupo VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS situacao VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS qtdanterior DECIMAL(12,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dpfinanceiro VARCHAR(15) NOT NULL DEFAULT '';

-- Commissions on paid instalments that a withdrawal paid to the seller.
ALTER TABLE crmovclientespagas
  ADD COLUMN IF NOT EXISTS comissaopaga CHAR(1) NOT NULL DEFAULT 'N';
