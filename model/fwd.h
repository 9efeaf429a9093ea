#pragma once
// The production model's entity classes.
namespace Velloran {

class AccumulateSecondComponent;
class Chef;
class CuttingBoard;
class DailyMidnightCycleComponent;
class Producer;
class ProducerManufactureComponent;
class ProductionLine;
class ResearchItem;
class World;
class WrapCoolDownComponent;

}  // namespace Velloran
