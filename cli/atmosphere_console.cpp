// altiq-atmosphere: asks for an altitude in metres and prints the layered standard atmosphere
// there (temperature K, pressure Pa, density kg/m³, speed of sound m/s).
#include <cstdio>

#include "common/text_format.h"
#include "sim/atmosphere.h"

namespace {

void print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
}

}  // namespace

int main() {
    print("\nAltitude(m)? ");
    std::fflush(stdout);
    double altitude = 0;
    if (std::scanf("%lf", &altitude) != 1) {
        // Nothing usable was typed: there is no altitude to report on.
        print("\n");
        std::fputs("altiq-atmosphere: no altitude read\n", stderr);
        return 1;
    }

    altiq::AtmospherePosition position;
    position.x = altitude + 6356766.8;
    if (altiq::layered_standard_atmosphere(position) != 0) {
        print("*** ERROR: Below atmospheric model\n");
        return 1;
    }
    print("\n");
    print(altiq::format("Temperature (K)      = %f\n", position.temperature));
    print(altiq::format("Pressure (Pa)        = %f\n", position.pressure));
    print(altiq::format("Density (kg/m3)      = %f\n", position.density));
    print(altiq::format("Speed of sound (m/s) = %f\n", position.speed_of_sound));
    print("\n");
    return 0;
}
