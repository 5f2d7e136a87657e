#include "exchange/ui/CommandesExchange.h"

#include "exchange/ui/CommandeSysbas.h"

void EnregistrerCommandesExchange()
{
    EnregistrerCommandeSysbas();
}
